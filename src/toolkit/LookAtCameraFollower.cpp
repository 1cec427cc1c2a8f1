/*
 * Keeps a goal position derived from the target and moves the object towards it with damping, then
 * sets the rotation. The goal and the damping velocity are the state carried from frame to frame.
 * Position comes before rotation in a frame, because the look direction is measured from where the
 * object now stands.
 */
#include "toolkit/LookAtCameraFollower.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "toolkit/FollowPosition.h"

using engine::Quaternion;
using engine::Vector3;

void LookAtCameraFollower::Reflect(engine::Fields& f)
{
    f("_target", _target)("_offset", _offset)("_smoothTime", _smoothTime)("_maxSpeed", _maxSpeed);
    f("_shouldFollow", _shouldFollow)("_followX", _followX)("_followY", _followY)("_followZ", _followZ);
    f("_hasRelativeRotation", _hasRelativeRotation)("_relativeAngles", _relativeAngles);
    f("_shouldLookAt", _shouldLookAt)("_lookAtOffset", _lookAtOffset)("_followRotationY", _followRotationY);
}

void LookAtCameraFollower::OnCreate()
{
    // Only the goal is computed here; the object stays where it was placed and glides there over
    // the following frames.
    CalculateMoveToPosition();
    UpdateRotation();
}

void LookAtCameraFollower::OnFrame()
{
    // Without following, the goal stays fixed but the damping below still runs, so the object
    // finishes its way to the last goal.
    if (_shouldFollow) {
        CalculateMoveToPosition();
    }
    engine::Transform& transform = GetTransform();
    transform.SetPosition(Vector3::SmoothDamp(transform.Position(), _moveToPosition, _movementSmoothVelocity,
                                              _smoothTime, _maxSpeed, engine::Time::DeltaTime()));
    UpdateRotation();
}

void LookAtCameraFollower::UpdatePositionImmediately()
{
    CalculateMoveToPosition();
    GetTransform().SetPosition(_moveToPosition);
}

Quaternion LookAtCameraFollower::RelativeRotation() const
{
    if (!_hasRelativeRotation) {
        return Quaternion::Identity();
    }
    // The right-hand factor acts first: the turn about world up, then the tilt about the object's
    // current right axis. The result therefore depends on the rotation the object has at the time
    // of the call.
    return Quaternion::AngleAxis(_relativeAngles.x, GetTransform().Right()) *
           Quaternion::AngleAxis(_relativeAngles.y, Vector3::Up());
}

void LookAtCameraFollower::CalculateMoveToPosition()
{
    engine::SceneObject* target = _target.Get();
    // A missing target leaves the previous goal in place.
    if (target == nullptr) {
        return;
    }
    const engine::Transform& t = target->GetTransform();
    // The target's heading counts only when looking at the target is on as well. A target turned
    // by 180 degrees then changes the offset (0, 11, -10) to (0, 11, 10), before any relative
    // rotation is applied.
    const Quaternion heading = _shouldLookAt && _followRotationY
                                   ? Quaternion::AngleAxis(t.EulerAngles().y, Vector3::Up())
                                   : Quaternion::Identity();
    _moveToPosition =
        FollowPosition(t.Position(), _followX, _followY, _followZ) + (RelativeRotation() * heading) * _offset;
}

void LookAtCameraFollower::UpdateRotation()
{
    engine::Transform& transform = GetTransform();
    engine::SceneObject* target = _target.Get();
    if (_shouldLookAt && target != nullptr) {
        const Vector3 look = target->GetTransform().Position() + _lookAtOffset - transform.Position();
        // With the object exactly at the look point there is no direction to normalize, so the
        // rotation is kept.
        if (look.SqrMagnitude() > 0) {
            transform.SetRotation(Quaternion::LookRotation(look.Normalized(), Vector3::Up()));
        }
    } else if (_hasRelativeRotation) {
        transform.SetRotation(RelativeRotation());
    }
}
