/*
 * Offsets the object from a position saved once at creation, so repeated fits replace one another
 * instead of adding up.
 */
#include "toolkit/CameraAspectRatioScaler.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

void CameraAspectRatioScaler::Reflect(engine::Fields& f)
{
    f("_referenceResolution", _referenceResolution)("_zoomFactor", _zoomFactor)("_alwaysUpdate", _alwaysUpdate);
}

void CameraAspectRatioScaler::OnCreate()
{
    _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    _originPosition = GetTransform().LocalPosition();
    FitAspectRatio();
}

void CameraAspectRatioScaler::OnFrame()
{
    if (_alwaysUpdate) {
        FitAspectRatio();
    }
}

void CameraAspectRatioScaler::FitAspectRatio()
{
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr || _referenceResolution.x == 0 || _referenceResolution.y == 0) {
        return;
    }
    // For a 16:9 reference and a 4:3 camera, k = 1 − 1.778 / 1.333 ≈ −0.33, a step back of a third
    // of the zoom factor; equal aspects give 0 and the saved position.
    const float k = 1 - (_referenceResolution.x / _referenceResolution.y) / camera->Aspect();
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(_originPosition +
                       (t.Forward() * _zoomFactor.z + t.Right() * _zoomFactor.x + t.Up() * _zoomFactor.y) * k);
}
