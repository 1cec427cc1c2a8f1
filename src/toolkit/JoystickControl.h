#pragma once
// JoystickControl: a floating virtual joystick (see VirtualJoystick) under the finger.
// The arrow runs from the base to the finger; the direction is the unit arrow turned by
// the main camera's heading, so pushing up the screen moves the way the camera looks.

#include "engine/core/Ref.h"
#include "toolkit/VirtualJoystick.h"

namespace engine {
class SceneObject;
}

class JoystickControl : public VirtualJoystick {
public:
    // Takes the main camera's object, then as VirtualJoystick.
    void OnCreate() override;

protected:
    void UpdateArrow() override;

private:
    engine::Ref<engine::SceneObject> _cameraTransform;
};
