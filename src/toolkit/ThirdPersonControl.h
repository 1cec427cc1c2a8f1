#pragma once
// ThirdPersonControl: a virtual joystick (see VirtualJoystick) whose arrow comes from an
// on-screen joystick widget while the finger is down: (widget x, 0, widget y) times
// `_maxDistance`, where pulling back counts as not pushing forward. The direction is the
// unit arrow turned by this object's own heading.

#include "engine/core/Ref.h"
#include "toolkit/VirtualJoystick.h"

namespace engine {
class Joystick;
}

class ThirdPersonControl : public VirtualJoystick {
public:
    // "_joystick" and the VirtualJoystick fields.
    void Reflect(engine::Fields& f) override;

    // The widget is pushed forward (or not at all).
    bool JoystickUpwards() const;
    // (widget x, widget y, 0) while the input controller's input is enabled, else zero.
    engine::Vector3 UIJoystickDirection() const;

protected:
    void UpdateArrow() override;

private:
    engine::Vector2 WidgetDirection() const;

    engine::Ref<engine::Joystick> _joystick;
};
