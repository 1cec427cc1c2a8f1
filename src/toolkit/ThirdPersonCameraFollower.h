#pragma once
// ThirdPersonCameraFollower: a chase camera behind a target. After all per-frame updates
// it smooths towards an offset (turned with the target's heading) from an aim point
// (shifted along the target's own axes), keeps its height within a range of the target's,
// and turns towards the aim point: quickly in heading, slowly in pitch.

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "framework/timers/FloatRange.h"

namespace engine {
class SceneObject;
}

class ThirdPersonCameraFollower : public engine::Component {
public:
    // The authored fields.
    void Reflect(engine::Fields& f) override;
    // Records the target's rotation and the own pose.
    void OnCreate() override;
    // One chase step (see the header comment).
    void OnLateFrame() override;

    // Back to the recorded pose, at rest, with the target's current rotation.
    void Reset();
    // Follows another object from now on.
    void UpdateTarget(engine::SceneObject* targetTransform);

private:
    engine::Ref<engine::SceneObject> _target;
    engine::Vector3 _offset;
    engine::Vector3 _shift;
    TeskWorks::FloatRange _minMaxY;
    float _lookAtOffset = 0;
    float _smoothDampXZ = 0.1f;
    float _smoothDampY = 0.2f;
    float _rotationalFollow = 0.5f;
    float _rotationSpeedXZ = 55;
    float _rotationSpeedY = 10;
    engine::Quaternion _newTargetRotation = engine::Quaternion::Identity();
    engine::Vector3 _velocity;
    engine::Vector3 _initialPosition;
    engine::Quaternion _initialRotation = engine::Quaternion::Identity();
};
