// Physics2DWorld: bodies and colliders entering and leaving the world, and which body
// each collider belongs to.

#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactTracker2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/SceneObject.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace engine {

using box2d::AngleOf;
using box2d::FromB2;
using box2d::ToB2;

// ---- bodies -------------------------------------------------------------------------------

void Physics2DWorld::AddBody(RigidBody2D& body)
{
    if (body._record != nullptr) return;
    Transform& t = body.GetTransform();
    const Vector3 position = t.Position();
    b2BodyDef def;
    def.type = body.BodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : body.BodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                               : b2_staticBody;
    def.position.Set(position.x, position.y);
    def.angle = AngleOf(t);
    def.linearVelocity = ToB2(body.Velocity());
    // Velocities are authored in degrees per second and Box2D takes radians, so 180 becomes about
    // 3.14.
    def.angularVelocity = body.AngularVelocity() * Math::Deg2Rad;
    def.linearDamping = body.Drag();
    def.angularDamping = body.AngularDrag();
    def.gravityScale = body.GravityScale();
    def.fixedRotation = body.IsRotationFrozen();
    def.bullet = body.IsContinuous();
    // Leads from the Box2D body back to its component; the static bodies made in AttachCollider
    // leave this unset.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);

    auto owned = std::make_unique<Body2D>();
    Body2D& record = *owned;
    record.component = &body;
    record.body = _world->CreateBody(&def);
    // Equal previous and current poses make ApplyInterpolation skip the body until a step moves
    // it.
    record.previousPosition = record.currentPosition = {position.x, position.y};
    record.previousAngle = record.currentAngle = def.angle;
    record.depth = TransformSync::DepthOf(t);
    record.sync.Record(t);
    _bodies.push_back(std::move(owned));
    // The new record sits at the end whatever its depth; the next SyncFromTransforms sorts it
    // behind its parents before WriteBack runs.
    _writeOrderDirty = true;
    // Both fields must be set before the loop below, because FindBodyFor passes over bodies
    // without a record or in another world.
    body._world = this;
    body._record = &record;

    // Colliders below that belonged to a body further up (or to none) now belong to this one.
    for (Collider2D* collider : body.Owner().FindAllInChildren<Collider2D>(true)) {
        // A collider under a nearer registered body still resolves to that one and is left alone.
        if (collider->_world == this && FindBodyFor(*collider) != collider->_attachedBody) {
            DetachCollider(*collider, false);
            AttachCollider(*collider);
        }
    }
    body.ApplyMassToBody();
}

// Works in two passes: the colliders are detached while the Box2D body still exists, then those
// that remain are attached again once it is gone.
void Physics2DWorld::RemoveBody(RigidBody2D& body)
{
    if (body._record == nullptr) return;
    const auto at = std::find_if(_bodies.begin(), _bodies.end(),
                                 [&body](const std::unique_ptr<Body2D>& r) { return r->component == &body; });
    // Taking ownership out of the vector keeps the record alive after the erase, as its body and
    // collider list are still needed.
    const std::unique_ptr<Body2D> record = std::move(*at);
    _bodies.erase(at);
    body._record = nullptr;  // from here on colliders no longer find it, and mass changes skip it
    const std::vector<Collider2D*> attached = std::move(record->colliders);
    for (Collider2D* collider : attached) {
        if (collider->_attachedBody == &body) DetachCollider(*collider, true);
    }
    _world->DestroyBody(record->body);
    body._world = nullptr;
    // Colliders that stay in the world move to the next body up, or become static.
    for (Collider2D* collider : attached) {
        // The check for a null Box2D body keeps a collider from being attached twice, which would
        // list it twice under its layer.
        if (collider->_world == this && collider->_box2dBody == nullptr && collider->IsActiveAndEnabled() &&
            !collider->Owner().IsMarkedForDestruction()) {
            AttachCollider(*collider);
        }
    }
}

// ---- colliders ----------------------------------------------------------------------------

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
    // Detaching comes first, while the collider still counts as part of this world.
    DetachCollider(collider, true);
    std::erase(_colliders, &collider);
    collider._world = nullptr;
}

// Searches from the collider's own object upwards, so the nearest registered body wins; nullptr
// means the collider needs a static body of its own.
RigidBody2D* Physics2DWorld::FindBodyFor(Collider2D& collider) const
{
    for (SceneObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* body = dynamic_cast<RigidBody2D*>(component.get());
            if (body != nullptr && body->_record != nullptr && body->_world == this) return body;
        }
    }
    return nullptr;
}

void Physics2DWorld::AttachCollider(Collider2D& collider)
{
    RigidBody2D* body = FindBodyFor(collider);
    if (body != nullptr) {
        collider._attachedBody = body;
        collider._box2dBody = body->_record->body;
        collider._ownsBox2dBody = false;
        body->_record->colliders.push_back(&collider);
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
    // The layer is remembered because DetachCollider erases from this layer's list: a collider
    // attached on layer 3 is found there even if its object has since moved to layer 5.
    collider._layer = collider.Owner().Layer();
    _layerColliders[static_cast<std::size_t>(collider._layer)].push_back(&collider);
    BuildFixtures(collider);
    RecordColliderSync(collider);
    // Mass comes after the fixtures, since adding fixtures can make Box2D recompute the body's
    // mass.
    if (body != nullptr) body->ApplyMassToBody();
}

// Undoes AttachCollider but keeps the collider registered in the world. Callers that attach it
// again at once pass false for endContacts, so the tracker is not told to end its contacts.
void Physics2DWorld::DetachCollider(Collider2D& collider, bool endContacts)
{
    if (collider._box2dBody == nullptr) return;
    b2Body* b2 = collider._box2dBody;
    RigidBody2D* former = collider._attachedBody;
    // Read now because an owned body is destroyed below, while the tracker wants the velocity at
    // the end.
    const Vector2 velocity = FromB2(b2->GetLinearVelocity());
    std::erase(_layerColliders[static_cast<std::size_t>(collider._layer)], &collider);
    DestroyFixtures(collider);
    if (collider._ownsBox2dBody) _world->DestroyBody(b2);
    collider._box2dBody = nullptr;
    collider._attachedBody = nullptr;
    collider._ownsBox2dBody = false;
    // During RemoveBody the record is already null, so the list and mass of the departing body are
    // left untouched.
    if (former != nullptr && former->_record != nullptr) {
        std::erase(former->_record->colliders, &collider);
        former->ApplyMassToBody();
    }
    if (endContacts) _tracker->EndAllOf(collider, former, velocity);
}

void Physics2DWorld::RecordColliderSync(Collider2D& collider)
{
    const Transform& t = collider.GetTransform();
    collider._syncParent = t.Parent();
    collider._syncCount = t.ChangeCount();
    // SyncFromTransforms rebuilds the fixtures when this difference changes. With counts 12 and 9
    // it is 3; if both rise by one it stays 3, but if only the collider's rises it becomes 4.
    collider._syncBodyOffset =
        collider._attachedBody != nullptr ? t.ChangeCount() - collider._attachedBody->GetTransform().ChangeCount() : 0;
}

}  // namespace engine
