#pragma once
// ThirdPersonMovement: turns and runs a 3D body with a ThirdPersonControl (an on-screen
// joystick widget). Off until tapped; every physics step while on, a sideways push turns
// the body about world up (at most `_maxRotateAngle` degrees a step, eased by
// `_rotationSpeed`, through its angular velocity) and a forward or backward push runs it
// along its own forward axis at `_speed` × the speed curve. On release it stops (keeping
// a fall's speed while airborne) and turns off.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class ThirdPersonControl;
namespace engine {
class Curve;
class RigidBody3D;
}  // namespace engine

class ThirdPersonMovement : public engine::Component {
public:
    // The authored fields.
    void Reflect(engine::Fields& f) override;
    // Turns itself off and subscribes to the control's tap and release.
    void OnCreate() override;
    // Turn and run.
    void OnPhysicsStep() override;

    void SetMovementEnabled(bool isEnabled) { SetEnabled(isEnabled); }
    // Measured on release (see JoystickMovement::CalculateGrounded).
    bool IsGrounded() const { return _grounded; }
    bool CalculateGrounded() const;

private:
    void OnTap(engine::Vector3) { SetEnabled(true); }
    void OnRelease(engine::Vector3);

    engine::Ref<ThirdPersonControl> _thirdPersonControl;
    engine::Ref<engine::RigidBody3D> _rigidbody;
    engine::Ref<engine::Curve> _speedFactor;
    float _speed = 2;
    float _rotationSpeed = 35;
    float _maxRotateAngle = 5;
    float _groundedLength = 0.3f;
    int _groundedLayer = -1;
    bool _grounded = false;
};
