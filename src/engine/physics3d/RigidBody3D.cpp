/*
 * Links an authored body to its Bullet counterpart. Settings are stored in the component first and
 * then handed to the world through UpdateBody, so they hold with or without a world. Queries read
 * the Bullet object while `_record` is set and otherwise answer from the transform or the stored
 * velocities. `_world` and `_record` are tested separately: placement changes need only a world,
 * while forces and velocities need the record.
 */
#include "engine/physics3d/RigidBody3D.h"

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/scene/Runtime.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

RigidBody3D::RigidBody3D() = default;
RigidBody3D::~RigidBody3D() = default;

void RigidBody3D::Reflect(Fields& f)
{
    f("_isKinematic", _isKinematic)("_mass", _mass)("_useGravity", _useGravity)("_drag", _drag)("_angularDrag",
                                                                                                _angularDrag);
    f("_freezeRotationX", _freezeRotation[0])("_freezeRotationY", _freezeRotation[1])("_freezeRotationZ",
                                                                                      _freezeRotation[2]);
}

void RigidBody3D::OnEnable()
{
    GetRuntime().GetSystem<Physics3DWorld>().AddBody(*this);
}

void RigidBody3D::OnDisable()
{
    if (_world != nullptr) _world->RemoveBody(*this);
}

void RigidBody3D::SetKinematic(bool kinematic)
{
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (_world != nullptr) _world->UpdateBody(*this);
}

void RigidBody3D::SetMass(float mass)
{
    // Bullet treats a mass of zero as a static body, so SetMass(0) stores 0.0001 and the body
    // stays dynamic.
    _mass = std::max(mass, 1e-4f);
    if (_world != nullptr) _world->UpdateBody(*this);
}

void RigidBody3D::SetUseGravity(bool useGravity)
{
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    if (_world != nullptr) _world->UpdateBody(*this);
}

void RigidBody3D::SetDrag(float drag)
{
    // A negative drag would make velocities grow each step instead of shrink, so -1 is stored as
    // 0.
    _drag = std::max(0.0f, drag);
    if (_world != nullptr) _world->UpdateBody(*this);
}

void RigidBody3D::SetFreezeRotation(bool x, bool y, bool z)
{
    _freezeRotation[0] = x;
    _freezeRotation[1] = y;
    _freezeRotation[2] = z;
    if (_world != nullptr) _world->UpdateBody(*this);
}

void RigidBody3D::SetAngularDrag(float drag)
{
    _angularDrag = std::max(0.0f, drag);
    if (_world != nullptr) _world->UpdateBody(*this);
}

Vector3 RigidBody3D::Position() const
{
    if (_record == nullptr) return GetTransform().Position();
    _world->Freshen(*_record);
    // Bullet places a body by its centre of mass, so the object's origin is found by stepping back
    // by that offset in the body's own frame. Unrotated, a centre at (5, 3, 0) with an offset of
    // (0, 1, 0) gives the origin (5, 2, 0).
    const btTransform& t = _record->object->getWorldTransform();
    return FromBt(t * ToBt(-_record->centerOfMass));
}

void RigidBody3D::SetPosition(Vector3 position)
{
    if (_world == nullptr) {
        GetTransform().SetPosition(position);
        return;
    }
    _world->TeleportBody(*this, position, Rotation());
}

Quaternion RigidBody3D::Rotation() const
{
    if (_record == nullptr) return GetTransform().Rotation();
    _world->Freshen(*_record);
    return FromBt(_record->object->getWorldTransform().getRotation());
}

void RigidBody3D::SetRotation(Quaternion rotation)
{
    if (_world == nullptr) {
        GetTransform().SetRotation(rotation);
        return;
    }
    // Position() is the object's origin, not the centre of mass, so the object turns in place
    // about its origin.
    _world->TeleportBody(*this, Position(), rotation);
}

Vector3 RigidBody3D::WorldCenterOfMass() const
{
    if (_record == nullptr) return GetTransform().Position();
    _world->Freshen(*_record);
    return FromBt(_record->object->getWorldTransform().getOrigin());
}

Vector3 RigidBody3D::Velocity() const
{
    return _record != nullptr ? FromBt(_record->object->getLinearVelocity()) : _velocity;
}

void RigidBody3D::SetVelocity(Vector3 velocity)
{
    // Stored even when Bullet is not told, so Velocity() returns it as long as there is no record.
    // A kinematic body gets its motion from its transform, hence the early return below.
    _velocity = velocity;
    if (_record == nullptr || _isKinematic) return;
    _record->object->setLinearVelocity(ToBt(velocity));
    // Zero is written without waking the body, so stopping a body already at rest lets it sleep
    // on.
    if (velocity != Vector3::Zero()) _record->object->activate(true);
}

Vector3 RigidBody3D::AngularVelocity() const
{
    return _record != nullptr ? FromBt(_record->object->getAngularVelocity()) : _angularVelocity;
}

void RigidBody3D::SetAngularVelocity(Vector3 radiansPerSecond)
{
    _angularVelocity = radiansPerSecond;
    if (_record == nullptr || _isKinematic) return;
    _record->object->setAngularVelocity(ToBt(radiansPerSecond));
    if (radiansPerSecond != Vector3::Zero()) _record->object->activate(true);
}

void RigidBody3D::AddForce(Vector3 force, ForceMode mode)
{
    if (_record == nullptr || _isKinematic) return;
    btRigidBody& body = *_record->object;
    // Bullet does not integrate a sleeping body, so it is woken before the push is applied.
    body.activate(true);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides forces by mass, so multiplying first cancels it: mass 2 and acceleration
        // 3 give force 6, and 6 / 2 is 3 again. The floor is repeated because Reflect fills
        // `_mass` without passing through SetMass.
        body.applyCentralForce(ToBt(force * std::max(_mass, 1e-4f)));
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        // Added straight to the velocity, so the mass plays no part.
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(force));
        break;
    }
}

void RigidBody3D::AddTorque(Vector3 torque, ForceMode mode)
{
    if (_record == nullptr || _isKinematic) return;
    btRigidBody& body = *_record->object;
    body.activate(true);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(ToBt(torque));
        break;
    case ForceMode::Acceleration:
        // Requests add up until the step: two calls with (0, 1, 0) leave (0, 2, 0). The world has
        // to be told, since nothing is passed to Bullet here.
        _pendingAngularAcceleration += torque;
        _world->NotePendingAcceleration();
        break;  // applied over the next step
    case ForceMode::Impulse:
        body.applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque));
        break;
    }
}

bool RigidBody3D::IsSleeping() const
{
    // Kinematic and unsimulated bodies report false, so false does not mean that the body is
    // moving.
    return _record != nullptr && !_isKinematic && !_record->object->isActive();
}

void RigidBody3D::WakeUp()
{
    if (_record != nullptr) _record->object->activate(true);
}

}  // namespace engine
