/*
 * Adds a camera-relative direction to the base joystick, looking the camera up before the base
 * class's own setup runs.
 */
#include "toolkit/JoystickControl.h"

#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

void JoystickControl::OnCreate()
{
    if (engine::Camera* camera = engine::Camera::Main()) {
        _cameraTransform = engine::Ref<engine::SceneObject>(camera->Owner());
    }
    VirtualJoystick::OnCreate();
}

void JoystickControl::UpdateArrow()
{
    _arrowVector = Vector3(_currentPosition.x - _basePosition.x, 0, _currentPosition.z - _basePosition.z);
    const float yaw = _cameraTransform ? _cameraTransform->GetTransform().EulerAngles().y : 0.0f;
    // Only the yaw is applied, so a camera tilted down does not tip the direction out of the x–z
    // plane.
    _direction = engine::Quaternion::Euler(0, yaw, 0) * _arrowVector.Normalized();
}
