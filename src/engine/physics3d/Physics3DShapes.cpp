// Physics3DWorld: the compound shape of each collision object, built from its colliders,
// and the mass, inertia and damping that follow from it.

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

namespace {

// Turns a drag rate into Bullet's damping, the share of speed lost in one second. Bullet scales
// velocity by (1 - damping) to the power of the time step, which makes it exp(-drag * dt). Drag
// 0.5 gives about 0.39, leaving 61% after a second; negative drag counts as 0.
float DampingFor(float drag)
{
    return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f);
}

}  // namespace

// The record's flag tells which shape to rebuild, the world's flag whether to look at all. Several
// changes between two steps cost one rebuild.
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
    // Taken out under its old state and entered again at the end, so the Bullet world and the
    // per-layer counts see the new shape, flags and layer. The counted layer is stored, so this
    // holds even if _isKinematic has just changed.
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
            // Larger solids pull the centre more: volume 1 at x = 0 and volume 3 at x = 4 put it
            // at x = 3. The floor lets a flat collider still count, and triggers add nothing.
            const float weight = std::max(1e-6f, collider->Volume() * std::abs(s.x * s.y * s.z));
            weighted += local.getOrigin() * weight;
            total += weight;
            solid = true;
        }
        children.push_back({local, std::move(shape), collider});
    }
    // Without a solid collider total is 0, and the division must not run.
    const Vector3 center = total > 0 ? FromBt(weighted / total) : Vector3();
    const bool centerMoved = Vector3::Distance(center, record.centerOfMass) > 1e-6f;
    record.centerOfMass = center;

    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    record.childColliders.clear();
    for (Child& child : children) {
        btTransform local = child.local;
        // Children are shifted back by the centre and the object's pose forward by it, so the
        // colliders stay where they were in the world.
        local.setOrigin(local.getOrigin() - ToBt(center));
        compound->addChildShape(local, child.shape.get());
        shapes.push_back(std::move(child.shape));
        // Entries match the compound's child indices. Colliders that gave no shape are missing, so
        // record.colliders cannot be indexed this way.
        record.childColliders.push_back(child.collider);
    }
    // The object must let go of the old compound before the next line frees it.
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
        // Bullet treats mass 0 as static, so a dynamic body keeps at least a tiny one.
        const float mass = std::max(body->_mass, 1e-4f);
        // Used when there are no shapes to work it out from: mass 2 gives 0.2 about each axis.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!record.childShapes.empty()) record.shape->calculateLocalInertia(mass, inertia);
        object.setMassProps(mass, inertia);
        // setActivationState does not replace DISABLE_DEACTIVATION, so a body that was kinematic
        // needs the forced call to be able to sleep again.
        object.forceActivationState(ACTIVE_TAG);
        object.activate(true);
    }
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (body != nullptr) {
        object.setDamping(DampingFor(body->_drag), DampingFor(body->_angularDrag));
        object.setAngularFactor(btVector3(body->_freezeRotation[0] ? 0.0f : 1.0f,
                                          body->_freezeRotation[1] ? 0.0f : 1.0f,
                                          body->_freezeRotation[2] ? 0.0f : 1.0f));
        int bodyFlags = object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        // Keeps Bullet from giving the body world gravity, both on entry and when the world's
        // gravity changes.
        if (!body->_useGravity || body->_isKinematic) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        object.setFlags(bodyFlags);
    }
    object.updateInertiaTensor();
    const btTransform pose = owner * Translation(center);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    record.layer = record.owner->Layer();
    record.poseStale = false;
    AddToWorld(record);
    RecordSync(record);
    if (centerMoved) BreakJointsOf(record);  // their frames were relative to the old centre
}

}  // namespace engine
