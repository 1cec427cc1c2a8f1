#pragma once
// LookAtCameraFollower: a smoothed follower like SimpleCameraFollower whose offset may be
// turned by relative angles (x about its own right axis, y about world up) and by the
// target's heading, and which may look at the target (plus an offset) every frame.
// Unlike the simple follower it does not recompute its goal each frame unless told to.

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class LookAtCameraFollower : public engine::Component {
public:
    // The authored fields.
    void Reflect(engine::Fields& f) override;
    // The first goal, then the rotation.
    void OnCreate() override;
    // Recomputes the goal (when following), smooths towards it, updates the rotation.
    void OnFrame() override;

    // Recomputes the goal and jumps there.
    void UpdatePositionImmediately();
    bool ShouldFollow() const { return _shouldFollow; }
    engine::Vector3 MoveToPosition() const { return _moveToPosition; }

private:
    void CalculateMoveToPosition();
    void UpdateRotation();
    // The relative rotation r (identity without relative rotation).
    engine::Quaternion RelativeRotation() const;

    engine::Ref<engine::SceneObject> _target;
    engine::Vector3 _offset{0, 11, -10};
    float _smoothTime = 0.2f;
    float _maxSpeed = 100;
    bool _shouldFollow = false;
    bool _followX = true;
    bool _followY = true;
    bool _followZ = true;
    bool _hasRelativeRotation = false;
    engine::Vector2 _relativeAngles;
    bool _shouldLookAt = false;
    engine::Vector3 _lookAtOffset;
    bool _followRotationY = false;
    engine::Vector3 _movementSmoothVelocity;
    engine::Vector3 _moveToPosition;
};
