/*
 * Switched on by the joystick's tap and off by its release. Each physics step in between reads the
 * joystick's direction and distance, turns the body part of the way and sets its horizontal
 * velocity through MoverPhysics. The release passes the ground check's result on to the stop.
 */
#include "toolkit/JoystickMovement.h"

#include "engine/animation/Curve.h"
#include "engine/core/Quaternion.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"
#include "toolkit/JoystickControl.h"
#include "toolkit/MoverPhysics.h"

#include <algorithm>

namespace {
// Share of the remaining turn made each physics step.
constexpr float kTurnPerStep = 0.2f;
}  // namespace

void JoystickMovement::Reflect(engine::Fields& f)
{
    f("_joystickControl", _joystickControl)("_rigidbody", _rigidbody)("_speedFactor", _speedFactor);
    f("_speed", _speed)("_groundedLength", _groundedLength)("_groundedLayer", _groundedLayer);
}

void JoystickMovement::OnCreate()
{
    SetEnabled(false);
    if (JoystickControl* control = _joystickControl.Get()) {
        control->MouseTapEvent.Subscribe(this, &JoystickMovement::OnTap);
        control->MouseReleaseEvent.Subscribe(this, &JoystickMovement::OnRelease);
    }
}

void JoystickMovement::OnPhysicsStep()
{
    JoystickControl* control = _joystickControl.Get();
    engine::RigidBody3D* body = _rigidbody.Get();
    if (control == nullptr || body == nullptr) {
        return;
    }
    const engine::Vector3 direction = control->Direction();
    if (control->HasMoved()) {
        const engine::Quaternion look = engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
        // Each step covers 20% of the angle still left: a 90° turn has 72° to go after one step
        // and 57.6° after two, so it slows as it nears the target.
        body->SetRotation(engine::Quaternion::Slerp(body->Rotation(), look, kTurnPerStep));
    }
    // The lower limit of 0 keeps a negative curve value or speed from driving the body against the
    // joystick's direction.
    const float speed = std::max(0.0f, MoverPhysics::Factor(_speedFactor.Get(), control->DistanceFactor()) * _speed);
    MoverPhysics::SetHorizontalVelocity(*body, speed * direction.x, speed * direction.z);
}

bool JoystickMovement::CalculateGrounded() const
{
    return MoverPhysics::CalculateGrounded(GetTransform(), _groundedLength, _groundedLayer);
}

void JoystickMovement::OnRelease(engine::Vector3)
{
    SetEnabled(false);
    if (engine::RigidBody3D* body = _rigidbody.Get()) {
        MoverPhysics::Stop(*body, CalculateGrounded());
    }
}
