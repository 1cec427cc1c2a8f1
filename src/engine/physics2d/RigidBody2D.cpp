/*
 * Wraps a Box2D body that exists only while the component is in the world. The fields hold the
 * settings, and _record leads to the live body: setters store the value and pass it on if there is
 * a body, while getters of pose and velocity ask the body first and otherwise fall back on the
 * transform or stored fields. OnEnable and OnDisable carry velocities and pending moves across
 * that boundary. Degrees are converted to Box2D's radians here.
 */
#include "engine/physics2d/RigidBody2D.h"

#include "engine/physics2d/Body2D.h"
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
    // Must follow AddBody, which sets _record. An empty stored move is not copied, so it can't
    // overwrite one already in the record.
    if (_record != nullptr && !_moveWhileOut.IsEmpty()) {
        _record->move = _moveWhileOut;
        _moveWhileOut = {};
    }
}

void RigidBody2D::OnDisable()
{
    if (_world == nullptr) return;
    // Must run before RemoveBody clears _record; after that, Velocity() would just return the old
    // stored value.
    if (_record != nullptr) {
        // Out of the world, the body keeps its velocities and a move not yet made.
        _velocity = Velocity();
        _angularVelocity = AngularVelocity();
        _moveWhileOut = _record->move;
    }
    _world->RemoveBody(*this);
}

b2Body* RigidBody2D::Box2DBody() const
{
    return _record != nullptr ? _record->body : nullptr;
}

const std::vector<Collider2D*>& RigidBody2D::AttachedColliders() const
{
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<Collider2D*> none;
    return _record != nullptr ? _record->colliders : none;
}

void RigidBody2D::SetBodyType(RigidbodyType2D type)
{
    if (_bodyType == type) return;
    _bodyType = type;
    b2Body* body = Box2DBody();
    if (body == nullptr) return;
    body->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                  : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                       : b2_staticBody);
    // Box2D recomputes the mass from the fixtures when the type changes, which would lose the mass
    // set here.
    ApplyMassToBody();
}

void RigidBody2D::SetMass(float mass)
{
    _mass = std::max(mass, 1e-4f);
    ApplyMassToBody();
}

void RigidBody2D::ApplyMassToBody()
{
    b2Body* body = Box2DBody();
    // Box2D gives mass only to dynamic bodies; the others keep _mass for a later switch to
    // dynamic.
    if (body == nullptr || body->GetType() != b2_dynamicBody) return;
    // Box2D derives mass and inertia from the fixtures' areas (density 1); keep the shape of
    // that inertia but scale it to the mass set here.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // Box2D states inertia about the body's origin, so the center's share (mass × distance²) is
    // taken off before scaling and added back for the new mass.
    const float centerSquared = b2Dot(data.center, data.center);
    // Without fixtures the derived mass can be 0; 1 avoids dividing by it.
    const float autoMass = data.mass > 0 ? data.mass : 1.0f;
    const float centralInertia = std::max(0.0f, data.I - data.mass * centerSquared);
    // Clamped again because Reflect can fill _mass without going through SetMass.
    data.mass = std::max(_mass, 1e-4f);
    // Derived mass 4, center at distance 1 and I = 6 leave a central inertia of 2; for _mass = 2
    // the result is 2 × (2 / 4) + 2 × 1 = 3. A body with frozen rotation has no central inertia
    // and keeps 0.
    data.I = centralInertia > 0 ? centralInertia * (data.mass / autoMass) + data.mass * centerSquared : 0.0f;
    body->SetMassData(&data);
}

void RigidBody2D::SetGravityScale(float scale)
{
    b2Body* const body = Box2DBody();
    _gravityScale = scale;
    if (body != nullptr) {
        body->SetGravityScale(scale);
        // A sleeping body isn't integrated, so it would ignore the new gravity until something
        // woke it.
        body->SetAwake(true);
    }
}

void RigidBody2D::SetDrag(float drag)
{
    b2Body* const body = Box2DBody();
    _drag = std::max(0.0f, drag);
    if (body != nullptr) body->SetLinearDamping(_drag);
}

void RigidBody2D::SetAngularDrag(float drag)
{
    b2Body* const body = Box2DBody();
    _angularDrag = std::max(0.0f, drag);
    if (body != nullptr) body->SetAngularDamping(_angularDrag);
}

void RigidBody2D::SetInterpolation(RigidbodyInterpolation2D interpolation)
{
    if (_interpolation == interpolation) return;
    _interpolation = interpolation;
    // Whatever the transform shows now, the next write-back draws the exact pose.
    if (_record != nullptr) {
        // With both poses equal there is nothing left to blend. A write is requested only if the
        // transform shows an in-between pose, and a request already pending is kept.
        _record->previousPosition = _record->currentPosition;
        _record->previousAngle = _record->currentAngle;
        _record->needsWrite = _record->needsWrite || _record->drawnBetween;
    }
}

void RigidBody2D::SetFreezeRotation(bool frozen)
{
    b2Body* const body = Box2DBody();
    _freezeRotation = frozen;
    if (body != nullptr) {
        body->SetFixedRotation(frozen);
        // SetFixedRotation makes Box2D recompute the mass data, so the chosen mass has to be
        // applied again.
        ApplyMassToBody();
    }
}

void RigidBody2D::SetContinuous(bool continuous)
{
    b2Body* const body = Box2DBody();
    _continuous = continuous;
    if (body != nullptr) body->SetBullet(continuous);
}

Vector2 RigidBody2D::Position() const
{
    b2Body* const body = Box2DBody();
    if (body != nullptr) return FromB2(body->GetPosition());
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

void RigidBody2D::SetPosition(Vector2 position)
{
    b2Body* const body = Box2DBody();
    if (body == nullptr) {
        Transform& t = GetTransform();
        // The transform alone holds the pose now; its z is kept, as 2D code doesn't control it.
        t.SetPosition(Vector3(position.x, position.y, t.Position().z));
        return;
    }
    body->SetTransform(ToB2(position), body->GetAngle());
    _world->WriteTransform(*this);
}

float RigidBody2D::Rotation() const
{
    b2Body* const body = Box2DBody();
    // Both sources are in radians, so one conversion serves them.
    return (body != nullptr ? body->GetAngle() : AngleOf(GetTransform())) * Math::Rad2Deg;
}

void RigidBody2D::SetRotation(float degrees)
{
    b2Body* const body = Box2DBody();
    if (body == nullptr) {
        GetTransform().SetRotation(Quaternion::Euler(0, 0, degrees));
        return;
    }
    // Keeps the position and replaces only the angle, the counterpart of SetPosition.
    body->SetTransform(body->GetPosition(), degrees * Math::Deg2Rad);
    _world->WriteTransform(*this);
}

Vector2 RigidBody2D::WorldCenterOfMass() const
{
    b2Body* const body = Box2DBody();
    return body != nullptr ? FromB2(body->GetWorldCenter()) : Position();
}

Vector2 RigidBody2D::Velocity() const
{
    b2Body* const body = Box2DBody();
    return body != nullptr ? FromB2(body->GetLinearVelocity()) : _velocity;
}

void RigidBody2D::SetVelocity(Vector2 velocity)
{
    b2Body* const body = Box2DBody();
    _velocity = velocity;
    if (body != nullptr) {
        body->SetLinearVelocity(ToB2(velocity));
        // Setting zero leaves a sleeping body asleep.
        if (velocity != Vector2::Zero()) body->SetAwake(true);
    }
}

float RigidBody2D::AngularVelocity() const
{
    b2Body* const body = Box2DBody();
    return body != nullptr ? body->GetAngularVelocity() * Math::Rad2Deg : _angularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond)
{
    b2Body* const body = Box2DBody();
    _angularVelocity = degreesPerSecond;
    if (body != nullptr) {
        body->SetAngularVelocity(degreesPerSecond * Math::Deg2Rad);
        if (degreesPerSecond != 0) body->SetAwake(true);
    }
}

void RigidBody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    b2Body* const body = Box2DBody();
    // Without a body the force is dropped, unlike velocities and moves, which are stored.
    if (body == nullptr) return;
    if (mode == ForceMode2D::Force) {
        body->ApplyForceToCenter(ToB2(force), true);
    } else {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

void RigidBody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode)
{
    b2Body* const body = Box2DBody();
    if (body == nullptr) return;
    if (mode == ForceMode2D::Force) {
        // Off the center of mass, the push also turns the body.
        body->ApplyForce(ToB2(force), ToB2(worldPosition), true);
    } else {
        body->ApplyLinearImpulse(ToB2(force), ToB2(worldPosition), true);
    }
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode)
{
    b2Body* const body = Box2DBody();
    if (body == nullptr) return;
    if (mode == ForceMode2D::Force) {
        body->ApplyTorque(torque, true);
    } else {
        body->ApplyAngularImpulse(torque, true);
    }
}

void RigidBody2D::MovePosition(Vector2 position)
{
    (_record != nullptr ? _record->move : _moveWhileOut).position = position;
}

void RigidBody2D::MoveRotation(float degrees)
{
    (_record != nullptr ? _record->move : _moveWhileOut).degrees = degrees;
}

bool RigidBody2D::IsAwake() const
{
    b2Body* const body = Box2DBody();
    // A body outside the world counts as not awake.
    return body != nullptr && body->IsAwake();
}

void RigidBody2D::WakeUp()
{
    b2Body* const body = Box2DBody();
    if (body != nullptr) body->SetAwake(true);
}

void RigidBody2D::Sleep()
{
    b2Body* const body = Box2DBody();
    // Box2D also zeroes the velocities and pending forces of a body put to sleep.
    if (body != nullptr) body->SetAwake(false);
}

}  // namespace engine
