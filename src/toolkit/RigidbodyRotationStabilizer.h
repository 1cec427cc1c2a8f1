#pragma once
// RigidbodyRotationStabilizer: a damped spring that keeps a 3D body upright about a free
// axis while it is enabled (the ragdoll enables it on the bones while the finger holds
// the character). The body keeps its heading about `_freeAxes`.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody3D;
}

class RigidbodyRotationStabilizer : public engine::Component {
public:
    // "_springStrength", "_springDamper", "_freeAxes".
    void Reflect(engine::Fields& f) override;
    // Takes the 3D body of the same object.
    void OnCreate() override;
    // Adds the spring's angular acceleration.
    void OnPhysicsStep() override;

private:
    float _springStrength = 25;
    float _springDamper = 1;
    engine::Vector3 _freeAxes{0, 1, 0};
    engine::Ref<engine::RigidBody3D> _rigidBody;
};
