#pragma once
// SimpleCameraFollower: glides its object (a camera, or anything) after a target at a
// fixed offset, by critically damped smoothing. Unfollowed coordinates of the target
// count as 0; with `_shouldFollow` off the goal stays the one computed last.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class SimpleCameraFollower : public engine::Component {
public:
    // The authored fields.
    void Reflect(engine::Fields& f) override;
    // Computes the first goal.
    void OnCreate() override;
    // Recomputes the goal (when following) and smooths towards it.
    void OnFrame() override;

    // Recomputes the goal and jumps there.
    void UpdatePositionImmediately();
    bool ShouldFollow() const { return _shouldFollow; }
    // The goal: the followed position plus the offset.
    engine::Vector3 MoveToPosition() const { return _moveToPosition; }

private:
    void CalculateMoveToPosition();

    engine::Ref<engine::SceneObject> _target;
    engine::Vector3 _offset{0, 11, -10};
    float _smoothTime = 0.2f;
    float _maxSpeed = 100;
    bool _shouldFollow = true;
    bool _followX = true;
    bool _followY = true;
    bool _followZ = true;
    engine::Vector3 _smoothVelocity;
    engine::Vector3 _moveToPosition;
};
