#pragma once
// OrbitCamera: orbits a focus object at a distance. The input axes "Vertical" and
// "Horizontal" turn it by hand; after `alignDelay` real seconds without manual turning it
// swings round by itself to look along the way the focus moves. The focus point may lag
// up to `focusRadius` behind the focus and recentres at `focusCentering`.
// Works after all per-frame updates, in real time for turning.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class OrbitCamera : public engine::Component {
public:
    engine::Ref<engine::SceneObject> focus;
    float distance = 5;
    float focusRadius = 1;
    float focusCentering = 0.5f;
    engine::Vector2 orbitAngles{45, 0};
    float rotationSpeed = 90;
    float minVerticalAngle = -30;
    float maxVerticalAngle = 60;
    float alignDelay = 5;
    float alignSmoothRange = 45;
    engine::Vector3 focusPoint;
    engine::Vector3 previousFocusPoint;
    float lastManualRotationTime = 0;

    // The public fields above.
    void Reflect(engine::Fields& f) override;
    // Starts at the focus with the authored angles.
    void OnCreate() override;
    // Focus point, manual or automatic turn, then the new pose.
    void OnLateFrame() override;

private:
    void UpdateFocusPoint();
    bool ManualRotation();
    bool AutomaticRotation();
};
