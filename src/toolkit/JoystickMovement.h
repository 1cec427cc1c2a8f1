#pragma once
// JoystickMovement: steers and runs a 3D body with a JoystickControl. It is off until the
// joystick is tapped; every physics step while on it turns the body towards the
// joystick's direction (once the finger has left the dead zone) and sets its horizontal
// velocity to `_speed` × the speed curve at the joystick's distance factor along that
// direction. On release it stops (keeping a fall's speed while airborne) and turns off.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class JoystickControl;
namespace engine {
class Curve;
class RigidBody3D;
}  // namespace engine

class JoystickMovement : public engine::Component {
public:
    // The authored fields.
    void Reflect(engine::Fields& f) override;
    // Turns itself off and subscribes to the joystick's tap and release.
    void OnCreate() override;
    // Turn and run.
    void OnPhysicsStep() override;

    // Turns the movement on or off from outside.
    void SetMovementEnabled(bool isEnabled) { SetEnabled(isEnabled); }
    // The feet are within `_groundedLength` of something on `_groundedLayer`.
    bool CalculateGrounded() const;

private:
    void OnTap(engine::Vector3) { SetEnabled(true); }
    void OnRelease(engine::Vector3);

    engine::Ref<JoystickControl> _joystickControl;
    engine::Ref<engine::RigidBody3D> _rigidbody;
    engine::Ref<engine::Curve> _speedFactor;
    float _speed = 2;
    float _groundedLength = 0.3f;
    int _groundedLayer = -1;
};
