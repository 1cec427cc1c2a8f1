// Physics3DWorld: the step — shapes, transform sync, joints and anchors, Bullet's step,
// joint projection, transforms following their bodies.

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3DLinks.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;
using bullet::Translation;

void Physics3DWorld::PhysicsStep(float step)
{
    if (step <= 0) return;
    FlushShapes();
    SyncFromTransforms();
    if (_parkingDirty) UpdateParking();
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
    // Layers are looked at only when some object changed its layer since the last sync.
    const std::uint64_t layerChanges = _runtime.Changes().layers;
    const bool layersMayDiffer = layerChanges != _layersSeenAt;
    _layersSeenAt = layerChanges;
    for (std::size_t i = 0; i < _records.size(); ++i) {
        Body3D& record = *_records[i];
        if (layersMayDiffer && record.owner->Layer() != record.layer) Refilter(record);
        if (record.parked) {
            // Nothing meets it in the step: it is posed when something reads it (Freshen).
            record.poseStale = true;
            continue;
        }
        SyncRecord(record);
    }
}

void Physics3DWorld::Freshen(Body3D& record)
{
    if (record.poseStale) SyncRecord(record);
}

void Physics3DWorld::SyncRecord(Body3D& record)
{
    record.poseStale = false;
    const Transform& t = record.owner->GetTransform();
    const TransformSync::Change change = record.sync.Compare(t);
    if (change == TransformSync::Change::None) return;
    if (change == TransformSync::Change::Reparented) {
        record.depth = TransformSync::DepthOf(t);
        _writeOrderDirty = true;
    }
    const bool dynamic = record.body != nullptr && !record.body->_isKinematic;
    if (change != TransformSync::Change::ParentMoved || !dynamic) {
        // Kinematic bodies and static colliders follow; a dynamic body moved by code teleports.
        btRigidBody& object = *record.object;
        const btTransform pose = OwnerPose(record) * Translation(record.centerOfMass);
        object.setWorldTransform(pose);
        if (record.body == nullptr) {
            object.setInterpolationWorldTransform(pose);
            if (record.inWorld && !record.parked) _world->updateSingleAabb(&object);
        } else if (dynamic) {
            object.setInterpolationWorldTransform(pose);
            object.activate(true);
        }
    } else {
        record.needsWrite = true;  // only a parent moved: the body stays, its transform is put back
    }
    RecordSync(record);
}

void Physics3DWorld::ApplyPendingAccelerations(float step)
{
    if (!_pendingAccelerations) return;
    _pendingAccelerations = false;  // every body in the world is done below
    for (const auto& record : _records) {
        RigidBody3D* body = record->body;
        if (body == nullptr || body->_pendingAngularAcceleration == Vector3::Zero()) continue;
        if (!body->_isKinematic) {
            btRigidBody& object = *record->object;
            object.setAngularVelocity(object.getAngularVelocity() +
                                      ToBt(body->_pendingAngularAcceleration * step) * object.getAngularFactor());
        }
        body->_pendingAngularAcceleration = Vector3::Zero();
    }
}

void Physics3DWorld::WriteBack()
{
    if (DynamicBodyCount() == 0) return;  // only dynamic bodies are written back
    for (const auto& record : _records) {
        RigidBody3D* body = record->body;
        if (body == nullptr || body->_isKinematic) continue;
        const btRigidBody& object = *record->object;
        if (!object.isActive() && !record->needsWrite) continue;
        record->needsWrite = false;
        const btTransform pose = object.getWorldTransform() * Translation(-record->centerOfMass);
        record->owner->GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        RecordSync(*record);
    }
}

}  // namespace engine
