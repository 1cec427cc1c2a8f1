#include "engine/physics2d/RigidBody2D.h"

#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/scene/Runtime.h"

#include <box2d/b2_body.h>

#include <algorithm>

namespace engine {

using box2d::AngleOf;
using box2d::FromB2;
using box2d::ToB2;

RigidBody2D::RigidBody2D() = default;
RigidBody2D::~RigidBody2D() = default;

void RigidBody2D::Reflect(Fields& f)
{
    f("_bodyType", _bodyType)("_mass", _mass)("_gravityScale", _gravityScale)("_drag", _drag)("_angularDrag",
                                                                                              _angularDrag);
    f("_interpolation", _interpolation)("_freezeRotation", _freezeRotation)("_continuous", _continuous);
    f("_velocity", _velocity)("_angularVelocity", _angularVelocity);
}

void RigidBody2D::OnEnable()
{
    GetRuntime().GetSystem<Physics2DWorld>().AddBody(*this);
}

void RigidBody2D::OnDisable()
{
    if (_world != nullptr) _world->RemoveBody(*this);
}

void RigidBody2D::SetBodyType(RigidbodyType2D type)
{
    if (_bodyType == type) return;
    _bodyType = type;
    if (_body == nullptr) return;
    _body->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody);
    ApplyMassToBody();
}

void RigidBody2D::SetMass(float mass)
{
    _mass = std::max(mass, 1e-4f);
    ApplyMassToBody();
}

void RigidBody2D::ApplyMassToBody()
{
    if (_body == nullptr || _body->GetType() != b2_dynamicBody) return;
    // Box2D derives mass and inertia from the fixtures' areas (density 1); keep the shape of
    // that inertia but scale it to the mass set here.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    const float centerSquared = b2Dot(data.center, data.center);
    const float autoMass = data.mass > 0 ? data.mass : 1.0f;
    const float centralInertia = std::max(0.0f, data.I - data.mass * centerSquared);
    data.mass = std::max(_mass, 1e-4f);
    data.I = centralInertia > 0 ? centralInertia * (data.mass / autoMass) + data.mass * centerSquared : 0.0f;
    _body->SetMassData(&data);
}

void RigidBody2D::SetGravityScale(float scale)
{
    _gravityScale = scale;
    if (_body != nullptr) {
        _body->SetGravityScale(scale);
        _body->SetAwake(true);
    }
}

void RigidBody2D::SetDrag(float drag)
{
    _drag = std::max(0.0f, drag);
    if (_body != nullptr) _body->SetLinearDamping(_drag);
}

void RigidBody2D::SetAngularDrag(float drag)
{
    _angularDrag = std::max(0.0f, drag);
    if (_body != nullptr) _body->SetAngularDamping(_angularDrag);
}

void RigidBody2D::SetInterpolation(RigidbodyInterpolation2D interpolation)
{
    if (_interpolation == interpolation) return;
    _interpolation = interpolation;
    // Whatever the transform shows now, the next write-back draws the exact pose.
    _previousPosition = _currentPosition;
    _previousAngle = _currentAngle;
    _needsWrite = _needsWrite || _drawnBetween;
}

void RigidBody2D::SetFreezeRotation(bool frozen)
{
    _freezeRotation = frozen;
    if (_body != nullptr) {
        _body->SetFixedRotation(frozen);
        ApplyMassToBody();
    }
}

void RigidBody2D::SetContinuous(bool continuous)
{
    _continuous = continuous;
    if (_body != nullptr) _body->SetBullet(continuous);
}

Vector2 RigidBody2D::Position() const
{
    if (_body != nullptr) return FromB2(_body->GetPosition());
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

void RigidBody2D::SetPosition(Vector2 position)
{
    if (_body == nullptr) {
        Transform& t = GetTransform();
        t.SetPosition(Vector3(position.x, position.y, t.Position().z));
        return;
    }
    _body->SetTransform(ToB2(position), _body->GetAngle());
    _world->WriteTransform(*this);
}

float RigidBody2D::Rotation() const
{
    return (_body != nullptr ? _body->GetAngle() : AngleOf(GetTransform())) * Math::Rad2Deg;
}

void RigidBody2D::SetRotation(float degrees)
{
    if (_body == nullptr) {
        GetTransform().SetRotation(Quaternion::Euler(0, 0, degrees));
        return;
    }
    _body->SetTransform(_body->GetPosition(), degrees * Math::Deg2Rad);
    _world->WriteTransform(*this);
}

Vector2 RigidBody2D::WorldCenterOfMass() const
{
    return _body != nullptr ? FromB2(_body->GetWorldCenter()) : Position();
}

Vector2 RigidBody2D::Velocity() const
{
    return _body != nullptr ? FromB2(_body->GetLinearVelocity()) : _velocity;
}

void RigidBody2D::SetVelocity(Vector2 velocity)
{
    _velocity = velocity;
    if (_body != nullptr) {
        _body->SetLinearVelocity(ToB2(velocity));
        if (velocity != Vector2::Zero()) _body->SetAwake(true);
    }
}

float RigidBody2D::AngularVelocity() const
{
    return _body != nullptr ? _body->GetAngularVelocity() * Math::Rad2Deg : _angularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond)
{
    _angularVelocity = degreesPerSecond;
    if (_body != nullptr) {
        _body->SetAngularVelocity(degreesPerSecond * Math::Deg2Rad);
        if (degreesPerSecond != 0) _body->SetAwake(true);
    }
}

void RigidBody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    if (_body == nullptr) return;
    if (mode == ForceMode2D::Force) {
        _body->ApplyForceToCenter(ToB2(force), true);
    } else {
        _body->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

void RigidBody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode)
{
    if (_body == nullptr) return;
    if (mode == ForceMode2D::Force) {
        _body->ApplyForce(ToB2(force), ToB2(worldPosition), true);
    } else {
        _body->ApplyLinearImpulse(ToB2(force), ToB2(worldPosition), true);
    }
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (_body == nullptr) return;
    if (mode == ForceMode2D::Force) {
        _body->ApplyTorque(torque, true);
    } else {
        _body->ApplyAngularImpulse(torque, true);
    }
}

void RigidBody2D::MovePosition(Vector2 position)
{
    _hasMovePosition = true;
    _movePosition = position;
}

void RigidBody2D::MoveRotation(float degrees)
{
    _hasMoveRotation = true;
    _moveRotation = degrees;
}

bool RigidBody2D::IsAwake() const
{
    return _body != nullptr && _body->IsAwake();
}

void RigidBody2D::WakeUp()
{
    if (_body != nullptr) _body->SetAwake(true);
}

void RigidBody2D::Sleep()
{
    if (_body != nullptr) _body->SetAwake(false);
}

}  // namespace engine
