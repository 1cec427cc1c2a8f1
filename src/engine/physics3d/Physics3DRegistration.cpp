// Physics3DWorld: records of bodies and colliders entering and leaving the world, and
// which body each collider belongs to.

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3DLinks.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;
using bullet::Translation;

// Makes a record with an empty compound and a massless Bullet object that is not yet in the Bullet
// world. The caller adds the colliders and then calls RebuildShape, which gives the object its
// shape, mass and pose and enters it. Records are held by unique_ptr, so the returned reference
// and the object's user pointer stay good when _records grows or is sorted.
Body3D& Physics3DWorld::NewRecord(SceneObject& owner, RigidBody3D* body)
{
    auto record = std::make_unique<Body3D>();
    record->owner = &owner;
    record->body = body;
    record->layer = owner.Layer();
    record->shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, record->shape.get());
    record->object = std::make_unique<btRigidBody>(info);
    record->object->setUserPointer(record.get());
    record->depth = TransformSync::DepthOf(owner.GetTransform());
    Body3D& ref = *record;
    _records.push_back(std::move(record));
    _writeOrderDirty = true;
    RecordSync(ref);
    return ref;
}

// Callers first clear the pointers that a body and its colliders hold to the record: erase_if
// frees it, and the reference is dead afterwards.
void Physics3DWorld::DestroyRecord(Body3D& record)
{
    // Constraints refer to the Bullet object, so they must go before it does.
    BreakJointsOf(record);
    RemoveFromWorld(record);
    std::erase_if(_records, [&record](const auto& r) { return r.get() == &record; });
}

// Position and rotation only: scale goes into the shapes, which RebuildShape makes at each
// collider's own scale.
btTransform Physics3DWorld::OwnerPose(const Body3D& record) const
{
    const Transform& t = record.owner->GetTransform();
    return Pose(t.Position(), t.Rotation());
}

// Remembers the transform as already handled, so the next Compare reports only later changes. Code
// that sets both the Bullet object and the transform ends with this, or the next step would take
// its write for a move.
void Physics3DWorld::RecordSync(Body3D& record)
{
    record.sync.Record(record.owner->GetTransform());
}

bool Physics3DWorld::TouchesNothing(const Body3D& record) const
{
    // Kinematic bodies and static colliders pair only with dynamic bodies.
    if (record.body != nullptr && !record.body->_isKinematic) return false;
    // One bit for each layer that holds a dynamic body: with bodies on layers 0 and 3 the mask is
    // binary 1001.
    std::uint32_t dynamicLayers = 0;
    for (int layer = 0; layer < LayerMatrix::kLayerCount; ++layer) {
        if (_dynamicPerLayer[static_cast<std::size_t>(layer)] > 0) dynamicLayers |= 1u << layer;
    }
    if ((_collisions.Row(record.layer) & dynamicLayers) != 0) return false;
    // The filter may be given a pair in either order, so the matrix is read from the other side
    // too before the record counts as touching nothing.
    for (int layer = 0; layer < LayerMatrix::kLayerCount; ++layer) {
        if ((dynamicLayers >> layer & 1u) != 0 && _collisions.Collides(layer, record.layer)) return false;
    }
    return true;
}

void Physics3DWorld::AddToWorld(Body3D& record)
{
    if (record.inWorld) return;
    if (record.body != nullptr && !record.body->_isKinematic) {
        // The counted layer is kept apart from record.layer, because Refilter changes that one
        // before RemoveFromWorld takes the count back. A body going from layer 3 to 5 is taken off
        // 3 and added to 5.
        record.dynamicLayer = record.layer;
        // Only a count going from 0 to 1, or back to 0, can change which records are parked; a
        // second body on the same layer does not.
        if (_dynamicPerLayer[static_cast<std::size_t>(record.layer)]++ == 0) _parkingDirty = true;
    }
    record.parked = TouchesNothing(record);
    if (!record.parked) {
        Freshen(record);
        _world->addRigidBody(record.object.get());
    }
    // Parked records are inWorld as well, although Bullet does not hold them; RemoveFromWorld
    // tests both flags for that reason.
    record.inWorld = true;
    const bool gravity = record.body != nullptr && !record.body->_isKinematic && record.body->_useGravity;
    // Set after addRigidBody, which gives world gravity to a body that is not flagged against it.
    if (record.body != nullptr) record.object->setGravity(gravity ? _world->getGravity() : btVector3(0, 0, 0));
}

void Physics3DWorld::RemoveFromWorld(Body3D& record)
{
    if (!record.inWorld) return;
    if (!record.parked) _world->removeRigidBody(record.object.get());
    if (record.dynamicLayer >= 0 && --_dynamicPerLayer[static_cast<std::size_t>(record.dynamicLayer)] == 0) {
        _parkingDirty = true;
    }
    record.dynamicLayer = -1;
    record.inWorld = false;
    record.parked = false;
}

// TouchesNothing is false for a dynamic body, so only kinematic bodies and static colliders change
// state here.
void Physics3DWorld::UpdateParking()
{
    _parkingDirty = false;
    for (const auto& record : _records) {
        if (!record->inWorld) continue;
        const bool park = TouchesNothing(*record);
        if (park == record->parked) continue;
        record->parked = park;
        btRigidBody& object = *record->object;
        if (park) {
            _world->removeRigidBody(&object);
        } else {
            Freshen(*record);
            // A kinematic body's motion is measured from here, not from where it was parked.
            object.setInterpolationWorldTransform(object.getWorldTransform());
            _world->addRigidBody(&object);
            if (record->body != nullptr) object.setGravity(btVector3(0, 0, 0));
        }
    }
}

void Physics3DWorld::Refilter(Body3D& record)
{
    // Leaving and re-entering the world drops the object's pairs; the broadphase then
    // looks at them again through the filter.
    record.layer = record.owner->Layer();
    if (!record.inWorld) return;
    RemoveFromWorld(record);
    AddToWorld(record);
    // Wakes the body, so that one asleep on something it no longer collides with starts to fall.
    if (record.body != nullptr && !record.body->_isKinematic) record.object->activate(true);
}

// Climbs from the collider's own object and returns the nearest body registered in this world.
// Bodies without a record are passed over, so AddBody sets _record and _world before it searches,
// and RemoveBody clears them before it attaches colliders again.
RigidBody3D* Physics3DWorld::FindBodyFor(const Collider3D& collider) const
{
    for (const SceneObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* body = dynamic_cast<RigidBody3D*>(component.get());
            if (body != nullptr && body->_record != nullptr && body->_world == this) return body;
        }
    }
    return nullptr;
}

void Physics3DWorld::AddBody(RigidBody3D& body)
{
    if (body._record != nullptr) return;
    Body3D& record = NewRecord(body.Owner(), &body);
    body._record = &record;
    body._world = this;
    // Colliders below that belonged to a body further up (or to none) now belong to this one.
    for (Collider3D* collider : body.Owner().FindAllInChildren<Collider3D>(true)) {
        // A collider under a nearer body keeps that body. The others are put on the new record
        // directly rather than through AttachCollider, so the shape is built once, after the loop.
        if (collider->_world == this && collider->_record != nullptr &&
            FindBodyFor(*collider) != collider->AttachedRigidbody()) {
            DetachCollider(*collider);
            collider->_record = &record;
            record.colliders.push_back(collider);
        }
    }
    RebuildShape(record);
    if (body._pendingAngularAcceleration != Vector3::Zero()) _pendingAccelerations = true;  // added while out
    record.object->setLinearVelocity(ToBt(body._velocity));
    record.object->setAngularVelocity(ToBt(body._angularVelocity));
}

void Physics3DWorld::RemoveBody(RigidBody3D& body)
{
    Body3D* record = body._record;
    if (record == nullptr) return;
    // Velocities are kept on the component, and AddBody hands them to the new Bullet object if the
    // body enters again.
    body._velocity = FromBt(record->object->getLinearVelocity());
    body._angularVelocity = FromBt(record->object->getAngularVelocity());
    // A copy, because DestroyRecord frees the record's own list before the second loop runs.
    const std::vector<Collider3D*> colliders = record->colliders;
    for (Collider3D* collider : colliders) collider->_record = nullptr;
    record->colliders.clear();
    body._record = nullptr;
    body._world = nullptr;
    DestroyRecord(*record);
    // Colliders that stay in the world move to the next body up, or become static.
    for (Collider3D* collider : colliders) {
        if (collider->_world == this && collider->IsActiveAndEnabled() && !collider->Owner().IsMarkedForDestruction()) {
            AttachCollider(*collider);
        }
    }
}

void Physics3DWorld::UpdateBody(RigidBody3D& body)
{
    if (body._record != nullptr) RebuildShape(*body._record);
}

void Physics3DWorld::TeleportBody(RigidBody3D& body, Vector3 position, Quaternion rotation)
{
    Body3D* record = body._record;
    if (record == nullptr) return;
    record->owner->GetTransform().SetPositionAndRotation(position, rotation);
    // Bullet places an object by its centre of mass, the transform by the owner's origin.
    // Unrotated at (0, 2, 0) with the centre at (0, 0.5, 0), the object goes to (0, 2.5, 0).
    const btTransform pose = Pose(position, rotation) * Translation(record->centerOfMass);
    record->object->setWorldTransform(pose);
    record->object->setInterpolationWorldTransform(pose);
    record->object->activate(true);
    record->poseStale = false;
    RecordSync(*record);
}

void Physics3DWorld::AddCollider(Collider3D& collider)
{
    if (collider._world != nullptr) return;
    collider._world = this;
    AttachCollider(collider);
}

void Physics3DWorld::RemoveCollider(Collider3D& collider)
{
    if (collider._world != this) return;
    DetachCollider(collider);
    collider._world = nullptr;
}

void Physics3DWorld::AttachCollider(Collider3D& collider)
{
    RigidBody3D* body = FindBodyFor(collider);
    // Without a body above it, each collider gets a static record of its own, even when two share
    // an object.
    Body3D& record = body != nullptr ? *body->_record : NewRecord(collider.Owner(), nullptr);
    record.colliders.push_back(&collider);
    collider._record = &record;
    RebuildShape(record);
}

void Physics3DWorld::DetachCollider(Collider3D& collider)
{
    Body3D* record = collider._record;
    // RemoveBody leaves colliders that are inactive or being destroyed in the world with no
    // record, and they end here.
    if (record == nullptr) return;
    std::erase(record->colliders, &collider);
    collider._record = nullptr;
    if (record->body == nullptr) {
        DestroyRecord(*record);
    } else {
        RebuildShape(*record);
    }
}

}  // namespace engine
