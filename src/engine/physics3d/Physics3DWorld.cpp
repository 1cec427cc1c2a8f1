#include "engine/physics3d/Physics3DWorld.h"

#include "engine/core/Log.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/CharacterJoint3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3DLinks.h"
#include "engine/physics3d/RagdollAnchor.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Runtime.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;

namespace {

std::pair<std::uint64_t, std::uint64_t> PairOf(const Collider3D& a, const Collider3D& b)
{
    const std::uint64_t x = a.InstanceId(), y = b.InstanceId();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

btTransform Shift(Vector3 offset)
{
    return btTransform(btQuaternion::getIdentity(), ToBt(offset));
}

float DampingFor(float drag)
{
    return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f);
}

}  // namespace

// Decides which pairs of collision objects Bullet looks at: the layer matrix and the
// ignored collider pairs. Objects without a record (ragdoll anchors) touch nothing.
class Physics3DWorld::LayerFilter : public btOverlapFilterCallback {
public:
    LayerFilter(const LayerMatrix& matrix, const std::set<std::pair<std::uint64_t, std::uint64_t>>& ignored)
        : _matrix(matrix), _ignored(ignored)
    {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const auto* ra = static_cast<const Body3D*>(a->getUserPointer());
        const auto* rb = static_cast<const Body3D*>(b->getUserPointer());
        if (ra == nullptr || rb == nullptr || ra == rb) return false;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        if (!_matrix.Collides(ra->layer, rb->layer)) return false;
        if (_ignored.empty()) return true;
        for (const Collider3D* ca : ra->colliders) {
            for (const Collider3D* cb : rb->colliders) {
                if (_ignored.count(PairOf(*ca, *cb)) != 0) return false;
            }
        }
        return true;
    }

private:
    const LayerMatrix& _matrix;
    const std::set<std::pair<std::uint64_t, std::uint64_t>>& _ignored;
};

// ---- construction -------------------------------------------------------------------------

Physics3DWorld::Physics3DWorld() : _runtime(Runtime::Current())
{
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _filter = std::make_unique<LayerFilter>(_collisions, _ignored);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setForceUpdateAllAabbs(false);  // static colliders update their boxes when they move
    _world->setGravity(btVector3(0, -9.81f, 0));
    _world->getSolverInfo().m_numIterations = 25;  // ragdoll chains hold together under fast throws
    try {
        ApplySettings(PhysicsSettings::ForCurrentContent());
    } catch (const ContentError& e) {
        Log::Error("3D physics: {}; every layer touches every layer", e.what());
    }
}

Physics3DWorld::~Physics3DWorld()
{
    for (auto& link : _joints) {
        if (link->constraint) _world->removeConstraint(link->constraint.get());
        link->joint->_world = nullptr;
    }
    for (auto& link : _anchors) {
        if (link->constraint) _world->removeConstraint(link->constraint.get());
        if (link->body) _world->removeRigidBody(link->body.get());
        link->anchor->_world = nullptr;
    }
    for (auto& record : _records) {
        RemoveFromWorld(*record);
        if (record->body != nullptr) {
            record->body->_record = nullptr;
            record->body->_world = nullptr;
        }
        for (Collider3D* collider : record->colliders) {
            collider->_record = nullptr;
            collider->_world = nullptr;
        }
    }
    _joints.clear();
    _anchors.clear();
    _records.clear();
    _world.reset();
}

void Physics3DWorld::ApplySettings(const PhysicsSettings& settings)
{
    SetGravity(settings.Gravity3D());
    SetCollisions(settings.Collisions3D());
}

// ---- layers, pairs, gravity -------------------------------------------------------------------

void Physics3DWorld::SetCollisions(const LayerMatrix& matrix)
{
    if (matrix == _collisions) return;
    _collisions = matrix;
    for (auto& record : _records) Refilter(*record);
}

void Physics3DWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    LayerMatrix matrix = _collisions;
    matrix.Set(layerA, layerB, collide);
    SetCollisions(matrix);
}

void Physics3DWorld::IgnoreCollision(Collider3D& a, Collider3D& b, bool ignore)
{
    if (&a == &b) return;
    const auto key = PairOf(a, b);
    if ((_ignored.count(key) != 0) == ignore) return;
    if (ignore) {
        _ignored.insert(key);
    } else {
        _ignored.erase(key);
    }
    if (a._record != nullptr) Refilter(*a._record);
    if (b._record != nullptr && b._record != a._record) Refilter(*b._record);
}

bool Physics3DWorld::IsIgnoringCollision(const Collider3D& a, const Collider3D& b) const
{
    return _ignored.count(PairOf(a, b)) != 0;
}

Vector3 Physics3DWorld::Gravity() const
{
    return FromBt(_world->getGravity());
}

void Physics3DWorld::SetGravity(Vector3 gravity)
{
    _world->setGravity(ToBt(gravity));
}

void Physics3DWorld::OnComponentDestroyed(Component& component)
{
    if (auto* collider = dynamic_cast<Collider3D*>(&component)) {
        RemoveCollider(*collider);
        const std::uint64_t id = collider->InstanceId();
        std::erase_if(_ignored, [id](const auto& pair) { return pair.first == id || pair.second == id; });
    } else if (auto* body = dynamic_cast<RigidBody3D*>(&component)) {
        RemoveBody(*body);
    } else if (auto* joint = dynamic_cast<CharacterJoint3D*>(&component)) {
        RemoveJoint(*joint);
    } else if (auto* anchor = dynamic_cast<RagdollAnchor*>(&component)) {
        RemoveAnchor(*anchor);
    }
}

// ---- records ------------------------------------------------------------------------------------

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
    for (const Transform* p = owner.GetTransform().Parent(); p != nullptr; p = p->Parent()) ++record->depth;
    Body3D& ref = *record;
    _records.push_back(std::move(record));
    _writeOrderDirty = true;
    RecordSync(ref);
    return ref;
}

void Physics3DWorld::DestroyRecord(Body3D& record)
{
    BreakJointsOf(record);
    RemoveFromWorld(record);
    std::erase_if(_records, [&record](const auto& r) { return r.get() == &record; });
}

btTransform Physics3DWorld::OwnerPose(const Body3D& record) const
{
    const Transform& t = record.owner->GetTransform();
    return Pose(t.Position(), t.Rotation());
}

void Physics3DWorld::RecordSync(Body3D& record)
{
    const Transform& t = record.owner->GetTransform();
    record.syncCount = t.ChangeCount();
    record.syncParent = t.Parent();
    record.syncOwnOffset = t.ChangeCount() - (t.Parent() != nullptr ? t.Parent()->ChangeCount() : 0);
}

void Physics3DWorld::AddToWorld(Body3D& record)
{
    if (record.inWorld) return;
    _world->addRigidBody(record.object.get());
    record.inWorld = true;
    const bool gravity = record.body != nullptr && !record.body->_isKinematic && record.body->_useGravity;
    if (record.body != nullptr) record.object->setGravity(gravity ? _world->getGravity() : btVector3(0, 0, 0));
}

void Physics3DWorld::RemoveFromWorld(Body3D& record)
{
    if (!record.inWorld) return;
    _world->removeRigidBody(record.object.get());
    record.inWorld = false;
}

void Physics3DWorld::Refilter(Body3D& record)
{
    // Leaving and re-entering the world drops the object's pairs; the broadphase then
    // looks at them again through the filter.
    record.layer = record.owner->Layer();
    if (!record.inWorld) return;
    RemoveFromWorld(record);
    AddToWorld(record);
    if (record.body != nullptr && !record.body->_isKinematic) record.object->activate(true);
}

void Physics3DWorld::MarkShapeDirty(Body3D& record)
{
    record.shapeDirty = true;
    _shapesDirty = true;
}

void Physics3DWorld::FlushShapes()
{
    if (!_shapesDirty) return;
    _shapesDirty = false;
    for (std::size_t i = 0; i < _records.size(); ++i) {
        if (_records[i]->shapeDirty) RebuildShape(*_records[i]);
    }
}

void Physics3DWorld::RebuildShape(Body3D& record)
{
    record.shapeDirty = false;
    RemoveFromWorld(record);
    btRigidBody& object = *record.object;
    const btTransform owner = OwnerPose(record);
    const btTransform toOwner = owner.inverse();

    struct Child {
        btTransform local;
        std::unique_ptr<btCollisionShape> shape;
        Collider3D* collider;
    };
    std::vector<Child> children;
    btVector3 weighted(0, 0, 0);
    float total = 0;
    bool solid = false;
    for (Collider3D* collider : record.colliders) {
        const Transform& t = collider->GetTransform();
        const Vector3 s = t.LossyScale();
        auto shape = collider->MakeShape({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        if (!shape) continue;
        const btTransform local = toOwner * Pose(t.LocalToWorld(collider->Center()), t.Rotation());
        if (!collider->IsTrigger()) {
            const float weight = std::max(1e-6f, collider->Volume() * std::abs(s.x * s.y * s.z));
            weighted += local.getOrigin() * weight;
            total += weight;
            solid = true;
        }
        children.push_back({local, std::move(shape), collider});
    }
    const Vector3 center = total > 0 ? FromBt(weighted / total) : Vector3();
    const bool centerMoved = Vector3::Distance(center, record.centerOfMass) > 1e-6f;
    record.centerOfMass = center;

    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    record.childColliders.clear();
    for (Child& child : children) {
        btTransform local = child.local;
        local.setOrigin(local.getOrigin() - ToBt(center));
        compound->addChildShape(local, child.shape.get());
        shapes.push_back(std::move(child.shape));
        record.childColliders.push_back(child.collider);
    }
    object.setCollisionShape(compound.get());
    record.shape = std::move(compound);  // the old compound goes before the shapes it held
    record.childShapes = std::move(shapes);

    int flags =
        object.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    RigidBody3D* body = record.body;
    if (body == nullptr) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object.setMassProps(0, btVector3(0, 0, 0));
    } else if (body->_isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object.setMassProps(0, btVector3(0, 0, 0));
        object.setActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = std::max(body->_mass, 1e-4f);
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!record.childShapes.empty()) record.shape->calculateLocalInertia(mass, inertia);
        object.setMassProps(mass, inertia);
        object.forceActivationState(ACTIVE_TAG);
        object.activate(true);
    }
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (body != nullptr) {
        object.setDamping(DampingFor(body->_drag), DampingFor(body->_angularDrag));
        int bodyFlags = object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        if (!body->_useGravity || body->_isKinematic) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        object.setFlags(bodyFlags);
    }
    object.updateInertiaTensor();
    const btTransform pose = owner * Shift(center);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    record.layer = record.owner->Layer();
    AddToWorld(record);
    RecordSync(record);
    if (centerMoved) BreakJointsOf(record);  // their frames were relative to the old centre
}

// ---- bodies -----------------------------------------------------------------------------------------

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
        if (collider->_world == this && collider->_record != nullptr &&
            FindBodyFor(*collider) != collider->AttachedRigidbody()) {
            DetachCollider(*collider);
            collider->_record = &record;
            record.colliders.push_back(collider);
        }
    }
    RebuildShape(record);
    record.object->setLinearVelocity(ToBt(body._velocity));
    record.object->setAngularVelocity(ToBt(body._angularVelocity));
}

void Physics3DWorld::RemoveBody(RigidBody3D& body)
{
    Body3D* record = body._record;
    if (record == nullptr) return;
    body._velocity = FromBt(record->object->getLinearVelocity());
    body._angularVelocity = FromBt(record->object->getAngularVelocity());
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
    const btTransform pose = Pose(position, rotation) * Shift(record->centerOfMass);
    record->object->setWorldTransform(pose);
    record->object->setInterpolationWorldTransform(pose);
    record->object->activate(true);
    RecordSync(*record);
}

// ---- colliders --------------------------------------------------------------------------------------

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
    Body3D& record = body != nullptr ? *body->_record : NewRecord(collider.Owner(), nullptr);
    record.colliders.push_back(&collider);
    collider._record = &record;
    RebuildShape(record);
}

void Physics3DWorld::DetachCollider(Collider3D& collider)
{
    Body3D* record = collider._record;
    if (record == nullptr) return;
    std::erase(record->colliders, &collider);
    collider._record = nullptr;
    if (record->body == nullptr) {
        DestroyRecord(*record);
    } else {
        RebuildShape(*record);
    }
}

// ---- the step -----------------------------------------------------------------------------------------

void Physics3DWorld::PhysicsStep(float step)
{
    if (step <= 0) return;
    FlushShapes();
    SyncFromTransforms();
    if (_writeOrderDirty) SortWriteOrder();
    MakePendingJoints();
    MoveAnchors();
    ApplyPendingAccelerations(step);
    _world->stepSimulation(step, 0);
    ProjectJoints();
    WriteBack();
}

void Physics3DWorld::SortWriteOrder()
{
    std::stable_sort(_records.begin(), _records.end(),
                     [](const auto& a, const auto& b) { return a->depth < b->depth; });
    _writeOrderDirty = false;
}

void Physics3DWorld::SyncFromTransforms()
{
    for (std::size_t i = 0; i < _records.size(); ++i) {
        Body3D& record = *_records[i];
        if (record.owner->Layer() != record.layer) Refilter(record);
        const Transform& t = record.owner->GetTransform();
        const bool reparented = t.Parent() != record.syncParent;
        if (!reparented && t.ChangeCount() == record.syncCount) continue;
        if (reparented) {
            record.depth = 0;
            for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) ++record.depth;
            _writeOrderDirty = true;
        }
        const std::uint64_t ownOffset = t.ChangeCount() - (t.Parent() != nullptr ? t.Parent()->ChangeCount() : 0);
        const bool dynamic = record.body != nullptr && !record.body->_isKinematic;
        if (reparented || !dynamic || ownOffset != record.syncOwnOffset) {
            // Kinematic bodies and static colliders follow; a dynamic body moved by code teleports.
            btRigidBody& object = *record.object;
            const btTransform pose = OwnerPose(record) * Shift(record.centerOfMass);
            object.setWorldTransform(pose);
            if (record.body == nullptr) {
                object.setInterpolationWorldTransform(pose);
                if (record.inWorld) _world->updateSingleAabb(&object);
            } else if (dynamic) {
                object.setInterpolationWorldTransform(pose);
                object.activate(true);
            }
        } else {
            record.needsWrite = true;  // only a parent moved: the body stays, its transform is put back
        }
        RecordSync(record);
    }
}

void Physics3DWorld::ApplyPendingAccelerations(float step)
{
    for (const auto& record : _records) {
        RigidBody3D* body = record->body;
        if (body == nullptr || body->_pendingAngularAcceleration == Vector3::Zero()) continue;
        if (!body->_isKinematic) {
            btRigidBody& object = *record->object;
            object.setAngularVelocity(object.getAngularVelocity() + ToBt(body->_pendingAngularAcceleration * step));
        }
        body->_pendingAngularAcceleration = Vector3::Zero();
    }
}

void Physics3DWorld::WriteBack()
{
    for (const auto& record : _records) {
        RigidBody3D* body = record->body;
        if (body == nullptr || body->_isKinematic) continue;
        const btRigidBody& object = *record->object;
        if (!object.isActive() && !record->needsWrite) continue;
        record->needsWrite = false;
        const btTransform pose = object.getWorldTransform() * Shift(-record->centerOfMass);
        record->owner->GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        RecordSync(*record);
    }
}

}  // namespace engine
