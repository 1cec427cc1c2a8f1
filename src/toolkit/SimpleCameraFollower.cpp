/*
 * Keeps a goal position derived from the target and moves the object towards it every frame.
 * Smoothing goes on when following is off, so the object still glides to the last goal.
 */
#include "toolkit/SimpleCameraFollower.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "toolkit/FollowPosition.h"

void SimpleCameraFollower::Reflect(engine::Fields& f)
{
    f("_target", _target)("_offset", _offset)("_smoothTime", _smoothTime)("_maxSpeed", _maxSpeed);
    f("_shouldFollow", _shouldFollow)("_followX", _followX)("_followY", _followY)("_followZ", _followZ);
}

void SimpleCameraFollower::OnCreate()
{
    CalculateMoveToPosition();
}

void SimpleCameraFollower::OnFrame()
{
    if (_shouldFollow) {
        CalculateMoveToPosition();
    }
    engine::Transform& transform = GetTransform();
    // _smoothVelocity carries the speed from frame to frame; clearing it each time would make the
    // glide stutter.
    transform.SetPosition(engine::Vector3::SmoothDamp(transform.Position(), _moveToPosition, _smoothVelocity,
                                                      _smoothTime, _maxSpeed, engine::Time::DeltaTime()));
}

void SimpleCameraFollower::UpdatePositionImmediately()
{
    CalculateMoveToPosition();
    GetTransform().SetPosition(_moveToPosition);
}

void SimpleCameraFollower::CalculateMoveToPosition()
{
    // Without a target the previous goal stands.
    if (engine::SceneObject* target = _target.Get()) {
        // The offset is added after the axis selection, so with _followY off and the default
        // offset the goal's height is 11.
        _moveToPosition = FollowPosition(target->GetTransform().Position(), _followX, _followY, _followZ) + _offset;
    }
}
