#pragma once
// Character: a keyboard-driven test character. The up and down arrows move it along its
// forward axis (through its transform, or with `_useRigidbody` through its 3D body's
// velocity); the horizontal axis (right or D, left or A) turns it about its own up axis.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody3D;
}

class Character : public engine::Component {
public:
    // "_moveSpeed", "_rotateSpeed", "_useRigidbody".
    void Reflect(engine::Fields& f) override;
    // Takes the 3D body of the same object.
    void OnStart() override;
    // Moves the transform (without a body) and turns.
    void OnFrame() override;
    // Drives the body (with `_useRigidbody`).
    void OnPhysicsStep() override;

private:
    float _moveSpeed = 0;
    float _rotateSpeed = 0;
    bool _useRigidbody = false;
    engine::Ref<engine::RigidBody3D> _rigidbody;
};
