#pragma once
// CameraProjector: the camera that shows the level, as a scene-wide service. It turns
// screen points into points of the camera's own space, so that objects parented to the
// camera can be placed over an interface element.
//
// Authored field: "_camera".

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraProjector : public Singleton<CameraProjector> {
public:
    // The camera's transform, or nullptr when no camera is set.
    engine::Transform* CameraTransform() const;
    // The screen point (x, y in pixels) at `distance` in front of the camera, in the
    // camera's local space. Without a camera the point comes back unchanged, with a warning.
    engine::Vector3 ConvertMousePositionToCameraSpace(engine::Vector3 mousePositionInScreenSpace, float distance) const;

    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::Camera> _camera;
};
