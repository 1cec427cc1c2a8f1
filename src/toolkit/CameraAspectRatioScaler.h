#pragma once
// CameraAspectRatioScaler: moves its object along its own axes to fit a screen whose
// aspect ratio differs from a reference resolution: k = 1 − reference aspect / camera
// aspect, and the local position is the one on creation plus k × (forward × zoom z +
// right × zoom x + up × zoom y). A narrower screen (k < 0) moves it back, a wider one in.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class CameraAspectRatioScaler : public engine::Component {
public:
    // "_referenceResolution", "_zoomFactor", "_alwaysUpdate".
    void Reflect(engine::Fields& f) override;
    // Takes the main camera and the own local position, then fits.
    void OnCreate() override;
    // Fits again every frame when `_alwaysUpdate`.
    void OnFrame() override;

    // Places the object for the camera's current aspect; nothing when a reference
    // dimension is 0.
    void FitAspectRatio();

private:
    engine::Vector2 _referenceResolution;
    engine::Vector3 _zoomFactor{1, 1, 1};
    bool _alwaysUpdate = false;
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _originPosition;
};
