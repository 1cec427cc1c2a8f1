/*
 * Carries two smoothed values between frames: `_newTargetRotation`, the heading that turns the
 * offset, and `_velocity`, the speed of the position smoothing. Each late frame works out the
 * goal, moves towards it, and only then aims from the new position. OnCreate must run before
 * Reset, which restores the pose recorded there.
 */
#include "toolkit/ThirdPersonCameraFollower.h"

#include "engine/core/Math.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

using engine::Math;
using engine::Quaternion;
using engine::Vector3;

void ThirdPersonCameraFollower::Reflect(engine::Fields& f)
{
    f("_target", _target)("_offset", _offset)("_shift", _shift)("_minMaxY", _minMaxY)("_lookAtOffset", _lookAtOffset);
    f("_smoothDampXZ", _smoothDampXZ)("_smoothDampY", _smoothDampY)("_rotationalFollow", _rotationalFollow);
    f("_rotationSpeedXZ", _rotationSpeedXZ)("_rotationSpeedY", _rotationSpeedY);
}

void ThirdPersonCameraFollower::OnCreate()
{
    if (engine::SceneObject* target = _target.Get()) {
        _newTargetRotation = target->GetTransform().Rotation();
    }
    _initialPosition = GetTransform().Position();
    _initialRotation = GetTransform().Rotation();
}

void ThirdPersonCameraFollower::Reset()
{
    if (engine::SceneObject* target = _target.Get()) {
        _newTargetRotation = target->GetTransform().Rotation();
    }
    // Leftover speed would carry the camera away from the restored pose.
    _velocity = Vector3::Zero();
    GetTransform().SetPositionAndRotation(_initialPosition, _initialRotation);
}

void ThirdPersonCameraFollower::UpdateTarget(engine::SceneObject* targetTransform)
{
    // The smoothed heading and speed are kept, so the camera eases over to the new target.
    _target = engine::Ref<engine::SceneObject>(targetTransform);
}

void ThirdPersonCameraFollower::OnLateFrame()
{
    engine::SceneObject* target = _target.Get();
    if (target == nullptr) {
        return;
    }
    const engine::Transform& t = target->GetTransform();
    engine::Transform& own = GetTransform();
    const float dt = engine::Time::DeltaTime();

    const Vector3 aim = t.Position() + t.Right() * _shift.x + t.Up() * _shift.y + t.Forward() * _shift.z;
    _newTargetRotation = Quaternion::Slerp(_newTargetRotation, t.Rotation(), _rotationalFollow);
    // Only the heading is kept, so a target that pitches or rolls does not tilt the offset.
    _newTargetRotation = Quaternion::Euler(0, _newTargetRotation.EulerAngles().y, 0);
    const Vector3 o = _newTargetRotation * _offset;

    const Vector3 current = own.Position();
    // With the target at y 2 and a range of 1 to 4, the goal stays within 3 to 6. The goal is
    // clamped, not the smoothed height, which may lag outside.
    const float targetY = Math::Clamp(aim.y + o.y, t.Position().y + _minMaxY.min, t.Position().y + _minMaxY.max);
    const Vector3 position(Math::SmoothDamp(current.x, aim.x + o.x, _velocity.x, _smoothDampXZ, dt),
                           Math::SmoothDamp(current.y, targetY, _velocity.y, _smoothDampY, dt),
                           Math::SmoothDamp(current.z, aim.z + o.z, _velocity.z, _smoothDampXZ, dt));

    const Vector3 look = aim + Vector3(0, _lookAtOffset, 0) - position;
    // A zero vector has no direction to look along, so the present rotation stands in.
    const Quaternion a = look.SqrMagnitude() > 0 ? Quaternion::LookRotation(look, Vector3::Up()) : own.Rotation();
    const Vector3 angles = own.Rotation().EulerAngles();
    const Vector3 aimAngles = a.EulerAngles();
    // Roll is taken over at once; pitch and yaw start from the present ones.
    Quaternion q = Quaternion::Euler(angles.x, angles.y, aimAngles.z);
    // This pass moves yaw alone and the next one heads for the full aim, so pitch turns only in
    // the second. At 0.02 s the default speeds give fractions of about 0.67 and 0.18.
    q = Quaternion::Slerp(q, Quaternion::Euler(angles.x, aimAngles.y, aimAngles.z),
                          1 - std::exp(-_rotationSpeedXZ * dt));
    q = Quaternion::Slerp(q, a, 1 - std::exp(-_rotationSpeedY * dt));
    own.SetPositionAndRotation(position, q);
}
