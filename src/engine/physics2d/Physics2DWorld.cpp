#include "engine/physics2d/Physics2DWorld.h"

#include "engine/core/Log.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactTracker2D.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics2d/ShapeSink2D.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Runtime.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace engine {

using box2d::AngleOf;
using box2d::FromB2;
using box2d::RotationOf;
using box2d::ToB2;

// ---- fixtures ----------------------------------------------------------------------------

// Turns a collider's shapes (object space) into fixtures on its Box2D body (body space).
class Physics2DWorld::FixtureBuilder : public ShapeSink2D {
public:
    FixtureBuilder(Collider2D& collider, b2Body& body)
        : _collider(collider), _body(body), _transform(collider.GetTransform())
    {
        const Vector3 scale = _transform.LossyScale();
        _radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
    }

    void Circle(Vector2 center, float radius) override
    {
        const float r = radius * _radiusScale;
        if (!(r > 1e-4f)) return Reject("a circle radius must be above zero");
        b2CircleShape shape;
        shape.m_p = ToBody(center);
        shape.m_radius = r;
        Add(shape, true);
    }

    void ConvexPolygon(const Vector2* points, int count) override
    {
        if (count < 3 || count > b2_maxPolygonVertices) return Reject("a convex piece needs 3 to 8 points");
        b2Vec2 vertices[b2_maxPolygonVertices];
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const b2Vec2 v = ToBody(points[i]);
            bool distinct = true;
            for (int j = 0; j < kept && distinct; ++j) distinct = b2DistanceSquared(v, vertices[j]) > 0.006f * 0.006f;
            if (distinct) vertices[kept++] = v;
        }
        float area = 0;
        for (int i = 0; i < kept; ++i) area += b2Cross(vertices[i], vertices[(i + 1) % kept]);
        if (kept < 3 || std::abs(area) * 0.5f < 1e-5f)
            return Reject("a shape is too small (below 0.006 units) or has no area");
        b2PolygonShape shape;
        shape.Set(vertices, kept);
        Add(shape, true);
    }

    void Segment(Vector2 a, Vector2 b) override
    {
        const b2Vec2 v1 = ToBody(a), v2 = ToBody(b);
        if (b2DistanceSquared(v1, v2) <= b2_linearSlop * b2_linearSlop) return Reject("an edge segment is too short");
        b2EdgeShape shape;
        shape.SetTwoSided(v1, v2);
        Add(shape, false);
    }

private:
    b2Vec2 ToBody(Vector2 local) const
    {
        const Vector3 world = _transform.LocalToWorld(Vector3(local.x, local.y, 0.0f));
        return b2MulT(_body.GetTransform(), b2Vec2(world.x, world.y));
    }

    void Add(const b2Shape& shape, bool solid)
    {
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = _collider.Friction();
        def.restitution = _collider.Bounciness();
        def.isSensor = _collider.IsTrigger();
        // Triggers and edges add no mass; the density only shapes the inertia (the mass is set directly).
        def.density = solid && !_collider.IsTrigger() ? 1.0f : 0.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&_collider);
        _collider._fixtures.push_back(_body.CreateFixture(&def));
    }

    void Reject(const char* why)
    {
        Log::Error("{} on '{}': {}; that part of the collider is left out", _collider.TypeName(),
                   _collider.Owner().Path(), why);
    }

    Collider2D& _collider;
    b2Body& _body;
    const Transform& _transform;
    float _radiusScale = 1.0f;
};

// ---- construction ------------------------------------------------------------------------

Physics2DWorld::Physics2DWorld() : _runtime(Runtime::Current())
{
    _world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    _tracker = std::make_unique<ContactTracker2D>(_runtime, _collisions);
    _world->SetContactListener(_tracker.get());
    _world->SetContactFilter(_tracker.get());
    try {
        ApplySettings(PhysicsSettings::ForCurrentContent());
    } catch (const ContentError& e) {
        Log::Error("2D physics: {}; every layer touches every layer", e.what());
    }
}

Physics2DWorld::~Physics2DWorld()
{
    // The Box2D world goes with its bodies; components are past their lives by now.
    for (RigidBody2D* body : _bodies) body->_body = nullptr;
    for (Collider2D* collider : _colliders) {
        collider->_fixtures.clear();
        collider->_box2dBody = nullptr;
        collider->_world = nullptr;
    }
    _world->SetContactListener(nullptr);
    _world->SetContactFilter(nullptr);
}

void Physics2DWorld::ApplySettings(const PhysicsSettings& settings)
{
    SetGravity(settings.Gravity2D());
    SetCollisions(settings.Collisions2D());
}

// ---- layers and pairs ----------------------------------------------------------------------

void Physics2DWorld::SetCollisions(const LayerMatrix& matrix)
{
    if (matrix == _collisions) return;
    _collisions = matrix;
    RefilterAll();
}

void Physics2DWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    if (_collisions.Collides(layerA, layerB) == collide) return;
    _collisions.Set(layerA, layerB, collide);
    RefilterAll();
}

void Physics2DWorld::RefilterAll()
{
    for (Collider2D* collider : _colliders) {
        for (b2Fixture* fixture : collider->_fixtures) fixture->Refilter();
        if (collider->_box2dBody != nullptr && collider->_box2dBody->GetType() != b2_staticBody) {
            collider->_box2dBody->SetAwake(true);
        }
    }
}

void Physics2DWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore)
{
    if (&a == &b || _tracker->IsIgnored(a, b) == ignore) return;
    _tracker->SetIgnored(a, b, ignore);
    // Touching contacts of the pair end at the next step; un-ignored ones may begin then.
    for (Collider2D* c : {&a, &b}) {
        for (b2Fixture* fixture : c->_fixtures) fixture->Refilter();
        if (c->_box2dBody != nullptr && c->_box2dBody->GetType() != b2_staticBody) c->_box2dBody->SetAwake(true);
    }
}

bool Physics2DWorld::IsIgnoringCollision(const Collider2D& a, const Collider2D& b) const
{
    return _tracker->IsIgnored(a, b);
}

Vector2 Physics2DWorld::Gravity() const
{
    return FromB2(_world->GetGravity());
}

void Physics2DWorld::SetGravity(Vector2 gravity)
{
    _world->SetGravity(ToB2(gravity));
}

int Physics2DWorld::TouchingPairCount() const
{
    return _tracker->TouchingPairCount();
}

void Physics2DWorld::OnComponentDestroyed(Component& component)
{
    if (auto* collider = dynamic_cast<Collider2D*>(&component)) {
        RemoveCollider(*collider);
        _tracker->ForgetIgnores(*collider);
    } else if (auto* body = dynamic_cast<RigidBody2D*>(&component)) {
        RemoveBody(*body);
    }
}

// ---- bodies -----------------------------------------------------------------------------------

void Physics2DWorld::AddBody(RigidBody2D& body)
{
    if (body._body != nullptr) return;
    Transform& t = body.GetTransform();
    const Vector3 position = t.Position();
    b2BodyDef def;
    def.type = body._bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : body._bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                              : b2_staticBody;
    def.position.Set(position.x, position.y);
    def.angle = AngleOf(t);
    def.linearVelocity = ToB2(body._velocity);
    def.angularVelocity = body._angularVelocity * Math::Deg2Rad;
    def.linearDamping = body._drag;
    def.angularDamping = body._angularDrag;
    def.gravityScale = body._gravityScale;
    def.fixedRotation = body._freezeRotation;
    def.bullet = body._continuous;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body._world = this;
    body._body = _world->CreateBody(&def);
    body._previousPosition = body._currentPosition = {position.x, position.y};
    body._previousAngle = body._currentAngle = def.angle;
    body._depth = 0;
    for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) ++body._depth;
    _bodies.push_back(&body);
    _writeOrderDirty = true;
    RecordSync(body);

    // Colliders below that belonged to a body further up (or to none) now belong to this one.
    for (Collider2D* collider : body.Owner().FindAllInChildren<Collider2D>(true)) {
        if (collider->_world == this && FindBodyFor(*collider) != collider->_attachedBody) {
            DetachCollider(*collider, false);
            AttachCollider(*collider);
        }
    }
    body.ApplyMassToBody();
}

void Physics2DWorld::RemoveBody(RigidBody2D& body)
{
    if (body._body == nullptr) return;
    b2Body* b2 = body._body;
    body._velocity = FromB2(b2->GetLinearVelocity());
    body._angularVelocity = b2->GetAngularVelocity() * Math::Rad2Deg;
    body._body = nullptr;
    std::erase(_bodies, &body);
    const std::vector<Collider2D*> attached = std::move(body._colliders);
    body._colliders.clear();
    for (Collider2D* collider : attached) {
        if (collider->_attachedBody == &body) DetachCollider(*collider, true);
    }
    _world->DestroyBody(b2);
    body._world = nullptr;
    // Colliders that stay in the world move to the next body up, or become static.
    for (Collider2D* collider : attached) {
        if (collider->_world == this && collider->_box2dBody == nullptr && collider->IsActiveAndEnabled() &&
            !collider->Owner().IsMarkedForDestruction()) {
            AttachCollider(*collider);
        }
    }
}

void Physics2DWorld::RecordSync(RigidBody2D& body)
{
    const Transform& t = body.GetTransform();
    body._syncCount = t.ChangeCount();
    body._syncParent = t.Parent();
    body._syncOwnOffset = t.ChangeCount() - (t.Parent() != nullptr ? t.Parent()->ChangeCount() : 0);
}

void Physics2DWorld::WriteTransform(RigidBody2D& body)
{
    if (body._body == nullptr) return;
    Transform& t = body.GetTransform();
    const b2Vec2 p = body._body->GetPosition();
    t.SetPositionAndRotation(Vector3(p.x, p.y, t.Position().z), RotationOf(body._body->GetAngle()));
    body._previousPosition = body._currentPosition = FromB2(p);
    body._previousAngle = body._currentAngle = body._body->GetAngle();
    RecordSync(body);
}

void Physics2DWorld::SortWriteOrder()
{
    std::stable_sort(_bodies.begin(), _bodies.end(),
                     [](const RigidBody2D* a, const RigidBody2D* b) { return a->_depth < b->_depth; });
    _writeOrderDirty = false;
}

// ---- colliders ------------------------------------------------------------------------------------

void Physics2DWorld::AddCollider(Collider2D& collider)
{
    if (collider._world != nullptr) return;
    collider._world = this;
    _colliders.push_back(&collider);
    AttachCollider(collider);
}

void Physics2DWorld::RemoveCollider(Collider2D& collider)
{
    if (collider._world != this) return;
    DetachCollider(collider, true);
    std::erase(_colliders, &collider);
    collider._world = nullptr;
}

void Physics2DWorld::RebuildCollider(Collider2D& collider)
{
    if (collider._world != this || collider._box2dBody == nullptr) return;
    DestroyFixtures(collider);
    BuildFixtures(collider);
    if (collider._attachedBody != nullptr) collider._attachedBody->ApplyMassToBody();
    RecordColliderSync(collider);
}

RigidBody2D* Physics2DWorld::FindBodyFor(Collider2D& collider) const
{
    for (SceneObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* body = dynamic_cast<RigidBody2D*>(component.get());
            if (body != nullptr && body->_body != nullptr && body->_world == this) return body;
        }
    }
    return nullptr;
}

void Physics2DWorld::AttachCollider(Collider2D& collider)
{
    RigidBody2D* body = FindBodyFor(collider);
    if (body != nullptr) {
        collider._attachedBody = body;
        collider._box2dBody = body->_body;
        collider._ownsBox2dBody = false;
        body->_colliders.push_back(&collider);
    } else {
        const Transform& t = collider.GetTransform();
        const Vector3 position = t.Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(position.x, position.y);
        def.angle = AngleOf(t);
        collider._attachedBody = nullptr;
        collider._box2dBody = _world->CreateBody(&def);
        collider._ownsBox2dBody = true;
    }
    collider._layer = collider.Owner().Layer();
    BuildFixtures(collider);
    RecordColliderSync(collider);
    if (body != nullptr) body->ApplyMassToBody();
}

void Physics2DWorld::DetachCollider(Collider2D& collider, bool endContacts)
{
    if (collider._box2dBody == nullptr) return;
    b2Body* b2 = collider._box2dBody;
    RigidBody2D* former = collider._attachedBody;
    const Vector2 velocity = FromB2(b2->GetLinearVelocity());
    DestroyFixtures(collider);
    if (collider._ownsBox2dBody) _world->DestroyBody(b2);
    collider._box2dBody = nullptr;
    collider._attachedBody = nullptr;
    collider._ownsBox2dBody = false;
    if (former != nullptr) {
        std::erase(former->_colliders, &collider);
        former->ApplyMassToBody();
    }
    if (endContacts) _tracker->EndAllOf(collider, former, velocity);
}

void Physics2DWorld::BuildFixtures(Collider2D& collider)
{
    FixtureBuilder builder(collider, *collider._box2dBody);
    collider.BuildShapes(builder);
}

void Physics2DWorld::DestroyFixtures(Collider2D& collider)
{
    // Box2D ends the fixtures' touching contacts through the tracker's EndContact.
    for (b2Fixture* fixture : collider._fixtures) collider._box2dBody->DestroyFixture(fixture);
    collider._fixtures.clear();
}

void Physics2DWorld::RecordColliderSync(Collider2D& collider)
{
    const Transform& t = collider.GetTransform();
    collider._syncParent = t.Parent();
    collider._syncCount = t.ChangeCount();
    collider._syncBodyOffset =
        collider._attachedBody != nullptr ? t.ChangeCount() - collider._attachedBody->GetTransform().ChangeCount() : 0;
}

void Physics2DWorld::ApplyMaterial(Collider2D& collider)
{
    const float friction = collider.Friction();
    const float bounciness = collider.Bounciness();
    for (b2Fixture* fixture : collider._fixtures) {
        fixture->SetFriction(friction);
        fixture->SetRestitution(bounciness);
    }
    if (collider._box2dBody == nullptr) return;
    for (b2ContactEdge* edge = collider._box2dBody->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (c->GetFixtureA()->GetUserData().pointer == reinterpret_cast<uintptr_t>(&collider) ||
            c->GetFixtureB()->GetUserData().pointer == reinterpret_cast<uintptr_t>(&collider)) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

// ---- the step ----------------------------------------------------------------------------------------

void Physics2DWorld::PhysicsStep(float step)
{
    if (step <= 0) return;
    _lastStep = step;
    SyncFromTransforms();
    PrepareMoves();
    _world->Step(step, 8, 3);
    FinishMoves();
    WriteBack();
    _tracker->Deliver();
}

void Physics2DWorld::SyncFromTransforms()
{
    for (RigidBody2D* body : _bodies) {
        const Transform& t = body->GetTransform();
        if (t.ChangeCount() == body->_syncCount && t.Parent() == body->_syncParent) continue;
        const bool reparented = t.Parent() != body->_syncParent;
        const std::uint64_t ownOffset = t.ChangeCount() - (t.Parent() != nullptr ? t.Parent()->ChangeCount() : 0);
        if (reparented) {
            body->_depth = 0;
            for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) ++body->_depth;
            _writeOrderDirty = true;
        }
        if (reparented || ownOffset != body->_syncOwnOffset || body->_bodyType != RigidbodyType2D::Dynamic) {
            // Moved by code (or carried by a parent, for kinematic and static bodies): teleport.
            const Vector3 p = t.Position();
            body->_body->SetTransform(b2Vec2(p.x, p.y), AngleOf(t));
            body->_previousPosition = body->_currentPosition = {p.x, p.y};
            body->_previousAngle = body->_currentAngle = body->_body->GetAngle();
        } else {
            // Only a parent moved: a dynamic body stays where it is; its transform is rewritten.
            body->_needsWrite = true;
        }
        RecordSync(*body);
    }
    if (_writeOrderDirty) SortWriteOrder();

    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider2D& collider = *_colliders[i];
        if (collider._box2dBody == nullptr) continue;
        const Transform& t = collider.GetTransform();
        if (t.Parent() != collider._syncParent) {
            if (FindBodyFor(collider) != collider._attachedBody || collider._ownsBox2dBody) {
                DetachCollider(collider, false);
                AttachCollider(collider);
            } else {
                RebuildCollider(collider);
            }
            continue;
        }
        const int layer = collider.Owner().Layer();
        if (layer != collider._layer) {
            collider._layer = layer;
            for (b2Fixture* fixture : collider._fixtures) fixture->Refilter();
            if (collider._box2dBody->GetType() != b2_staticBody) collider._box2dBody->SetAwake(true);
        }
        if (collider._ownsBox2dBody) {
            if (t.ChangeCount() != collider._syncCount) {
                const Vector3 p = t.Position();
                collider._box2dBody->SetTransform(b2Vec2(p.x, p.y), AngleOf(t));
                collider._syncCount = t.ChangeCount();
            }
        } else if (&collider._attachedBody->Owner() != &collider.Owner()) {
            const std::uint64_t offset = t.ChangeCount() - collider._attachedBody->GetTransform().ChangeCount();
            if (offset != collider._syncBodyOffset) RebuildCollider(collider);  // moved within its body
        }
    }
}

void Physics2DWorld::PrepareMoves()
{
    for (RigidBody2D* body : _bodies) {
        if (!body->_hasMovePosition && !body->_hasMoveRotation) continue;
        b2Body* b2 = body->_body;
        body->_velocityBeforeMove = FromB2(b2->GetLinearVelocity());
        body->_angularVelocityBeforeMove = b2->GetAngularVelocity();
        if (body->_hasMovePosition)
            b2->SetLinearVelocity(ToB2((body->_movePosition - FromB2(b2->GetPosition())) / _lastStep));
        if (body->_hasMoveRotation) {
            b2->SetAngularVelocity((body->_moveRotation * Math::Deg2Rad - b2->GetAngle()) / _lastStep);
        }
        b2->SetAwake(true);
    }
}

void Physics2DWorld::FinishMoves()
{
    for (RigidBody2D* body : _bodies) {
        if (!body->_hasMovePosition && !body->_hasMoveRotation) continue;
        b2Body* b2 = body->_body;
        if (body->_bodyType == RigidbodyType2D::Kinematic) {
            // A kinematic move lands exactly.
            const b2Vec2 position = body->_hasMovePosition ? ToB2(body->_movePosition) : b2->GetPosition();
            const float angle = body->_hasMoveRotation ? body->_moveRotation * Math::Deg2Rad : b2->GetAngle();
            b2->SetTransform(position, angle);
        }
        if (body->_hasMovePosition) b2->SetLinearVelocity(ToB2(body->_velocityBeforeMove));
        if (body->_hasMoveRotation) b2->SetAngularVelocity(body->_angularVelocityBeforeMove);
        body->_hasMovePosition = body->_hasMoveRotation = false;
    }
}

void Physics2DWorld::WriteBack()
{
    for (RigidBody2D* body : _bodies) {
        b2Body* b2 = body->_body;
        const bool moving = b2->GetType() != b2_staticBody && b2->IsAwake();
        if (!moving && !body->_needsWrite && !body->_drawnBetween) {
            body->_previousPosition = body->_currentPosition;
            body->_previousAngle = body->_currentAngle;
            continue;
        }
        body->_needsWrite = false;
        body->_drawnBetween = false;
        const b2Vec2 p = b2->GetPosition();
        body->_previousPosition = body->_currentPosition;
        body->_previousAngle = body->_currentAngle;
        body->_currentPosition = FromB2(p);
        body->_currentAngle = b2->GetAngle();
        Transform& t = body->GetTransform();
        t.SetPositionAndRotation(Vector3(p.x, p.y, t.Position().z), RotationOf(body->_currentAngle));
        RecordSync(*body);
    }
}

void Physics2DWorld::ApplyInterpolation()
{
    const float alpha = _runtime.Clock().physicsInterpolation;
    for (RigidBody2D* body : _bodies) {
        if (body->_interpolation != RigidbodyInterpolation2D::Interpolate) continue;
        if (body->_previousPosition == body->_currentPosition && body->_previousAngle == body->_currentAngle) continue;
        Transform& t = body->GetTransform();
        if (t.ChangeCount() != body->_syncCount) continue;  // code moved it since the step
        const Vector2 p = Vector2::LerpUnclamped(body->_previousPosition, body->_currentPosition, alpha);
        const float angle = body->_previousAngle + (body->_currentAngle - body->_previousAngle) * alpha;
        t.SetPositionAndRotation(Vector3(p.x, p.y, t.Position().z), RotationOf(angle));
        body->_drawnBetween = true;
        RecordSync(*body);
    }
}

void Physics2DWorld::InterfaceEvents()
{
    ApplyInterpolation();
    DispatchPointerPress();
}

}  // namespace engine
