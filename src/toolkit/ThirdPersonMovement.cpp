/*
 * Drives the body from the widget push: x becomes spin and y becomes speed along the body's
 * forward axis. Tap and release switch the component on and off, as does SetMovementEnabled.
 * Grounding is measured for `_grounded` on release, so IsGrounded reports the state at the last
 * release, not the present one.
 */
#include "toolkit/ThirdPersonMovement.h"

#include "engine/animation/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "toolkit/MoverPhysics.h"
#include "toolkit/QuaternionUtil.h"
#include "toolkit/ThirdPersonControl.h"

#include <cmath>

using engine::Math;
using engine::Quaternion;
using engine::Vector3;

void ThirdPersonMovement::Reflect(engine::Fields& f)
{
    f("_thirdPersonControl", _thirdPersonControl)("_rigidbody", _rigidbody)("_speedFactor", _speedFactor);
    f("_speed", _speed)("_rotationSpeed", _rotationSpeed)("_maxRotateAngle", _maxRotateAngle);
    f("_groundedLength", _groundedLength)("_groundedLayer", _groundedLayer);
}

void ThirdPersonMovement::OnCreate()
{
    SetEnabled(false);
    if (ThirdPersonControl* control = _thirdPersonControl.Get()) {
        control->MouseTapEvent.Subscribe(this, &ThirdPersonMovement::OnTap);
        control->MouseReleaseEvent.Subscribe(this, &ThirdPersonMovement::OnRelease);
    }
}

void ThirdPersonMovement::OnPhysicsStep()
{
    ThirdPersonControl* control = _thirdPersonControl.Get();
    engine::RigidBody3D* body = _rigidbody.Get();
    if (control == nullptr || body == nullptr) {
        return;
    }
    const Vector3 u = control->UIJoystickDirection();
    const engine::Curve* curve = _speedFactor.Get();
    // This gates the turning only; the run velocity below is set either way.
    if (control->HasMoved()) {
        const Quaternion current = body->Rotation();
        // The curve gets the size of the push and Sign restores its side: a factor of 0.5 with the
        // default 5 degrees and a push to negative x gives -2.5.
        const float turn = Math::Sign(u.x) * MoverPhysics::Factor(curve, std::fabs(u.x)) * _maxRotateAngle;
        // Multiplying on the right turns about the body's own up axis.
        const Quaternion wanted = current * Quaternion::AngleAxis(turn, Vector3::Up());
        // At the default 35 and a 0.02 s step the fraction is about 0.5, so half of the wanted
        // turn is taken.
        const Quaternion r =
            Quaternion::Slerp(current, wanted, 1 - std::exp(-_rotationSpeed * engine::Time::PhysicsStep()));
        float angle = 0;
        Vector3 axis;
        // Only the angle is used afterwards; the side of the spin comes from the push, not from
        // the axis.
        TeskWorks::Tools::Extensions::QuaternionUtil::ShortestRotation(r, current).ToAngleAxis(angle, axis);
        // The step's angle in degrees is used as the spin rate as it stands.
        body->SetAngularVelocity(Vector3(0, angle * Math::Sign(u.x), 0));
    }
    const float run = Math::Sign(u.y) * MoverPhysics::Factor(curve, std::fabs(u.y)) * _speed;
    const Vector3 forward = body->Rotation() * Vector3::Forward();
    // Only x and z are handed over. With `_speed` 2, a factor of 0.5 and a backward push, run is
    // -1.
    MoverPhysics::SetHorizontalVelocity(*body, run * forward.x, run * forward.z);
}

bool ThirdPersonMovement::CalculateGrounded() const
{
    return MoverPhysics::CalculateGrounded(GetTransform(), _groundedLength, _groundedLayer);
}

void ThirdPersonMovement::OnRelease(Vector3)
{
    SetEnabled(false);
    // Measured before Stop, which takes the result.
    _grounded = CalculateGrounded();
    if (engine::RigidBody3D* body = _rigidbody.Get()) {
        MoverPhysics::Stop(*body, _grounded);
    }
}
