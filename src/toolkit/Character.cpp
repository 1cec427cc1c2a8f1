/*
 * Reads the keys in two callbacks: the frame one turns the object through its transform in both
 * modes, while `_useRigidbody` decides whether it or the physics one handles forward and backward
 * movement.
 */
#include "toolkit/Character.h"

#include "engine/input/Input.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

using engine::Input;
using engine::Vector3;

void Character::Reflect(engine::Fields& f)
{
    f("_moveSpeed", _moveSpeed)("_rotateSpeed", _rotateSpeed)("_useRigidbody", _useRigidbody);
}

void Character::OnStart()
{
    _rigidbody = engine::Ref<engine::RigidBody3D>(GetComponent<engine::RigidBody3D>());
}

void Character::OnFrame()
{
    engine::Transform& t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    if (!_useRigidbody) {
        if (Input::GetKey("Up")) {
            t.Translate(t.Forward() * (_moveSpeed * dt));
        } else if (Input::GetKey("Down")) {
            t.Translate(t.Forward() * (-_moveSpeed * dt));
        }
    }
    const float turn = Input::GetAxis("Horizontal");
    if (turn > 0) {
        t.Rotate(Vector3(0, _rotateSpeed * dt, 0));
    } else if (turn < 0) {
        t.Rotate(Vector3(0, -_rotateSpeed * dt, 0));
    }
}

void Character::OnPhysicsStep()
{
    engine::RigidBody3D* body = _rigidbody.Get();
    if (!_useRigidbody || body == nullptr) {
        return;
    }
    const float step = engine::Time::PhysicsStep();
    const Vector3 forward = GetTransform().Forward();
    if (Input::GetKey("Up")) {
        // The missing velocity divided by the step length is the acceleration that closes the gap
        // in one step: from 1 to 3 units per second in 0.02 s it is 100. The whole velocity is
        // compared, so sideways and vertical speed count too.
        body->AddForce((forward * _moveSpeed - body->Velocity()) / step);
    } else if (Input::GetKey("Down")) {
        body->AddForce((forward * -_moveSpeed - body->Velocity()) / step);
    } else {
        // With neither key held, all three components are cleared, a fall's speed included.
        body->SetVelocity(Vector3::Zero());
    }
}
