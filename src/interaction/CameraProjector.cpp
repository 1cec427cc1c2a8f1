/*
 * Converts screen points into the local space of the authored camera, so that the result can serve
 * directly as the local position of a child of that camera.
 */
#include "interaction/CameraProjector.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void CameraProjector::Reflect(engine::Fields& f)
{
    f("_camera", _camera);
}

engine::Transform* CameraProjector::CameraTransform() const
{
    const engine::Camera* camera = _camera.Get();
    return camera != nullptr ? &camera->GetTransform() : nullptr;
}

engine::Vector3 CameraProjector::ConvertMousePositionToCameraSpace(engine::Vector3 mousePositionInScreenSpace,
                                                                   float distance) const
{
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        engine::Log::Warning("CameraProjector '{}' has no camera", Owner().Path());
        return mousePositionInScreenSpace;
    }
    // The incoming z is dropped and `distance` takes its place as the depth. The world point is
    // only a step on the way to the camera's local space.
    const engine::Vector3 world =
        camera->ScreenToWorld(engine::Vector3(mousePositionInScreenSpace.x, mousePositionInScreenSpace.y, distance));
    return camera->GetTransform().WorldToLocal(world);
}
