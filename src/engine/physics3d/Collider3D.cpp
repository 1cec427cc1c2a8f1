/*
 * Keeps a collider registered with the physics world while it is enabled, and passes property
 * changes on to the record that carries its shape. The world owns that link; this code just reads
 * _world and _record.
 */
#include "engine/physics3d/Collider3D.h"

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/scene/Runtime.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

Collider3D::Collider3D() = default;
Collider3D::~Collider3D() = default;

void Collider3D::Reflect(Fields& f)
{
    f("_isTrigger", _isTrigger)("_center", _center);
}

void Collider3D::OnEnable()
{
    GetRuntime().GetSystem<Physics3DWorld>().AddCollider(*this);
}

void Collider3D::OnDisable()
{
    if (_world != nullptr) _world->RemoveCollider(*this);
}

void Collider3D::SetTrigger(bool trigger)
{
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider3D::SetCenter(Vector3 center)
{
    _center = center;
    ShapeChanged();
}

RigidBody3D* Collider3D::AttachedRigidbody() const
{
    return _record != nullptr ? _record->body : nullptr;
}

void Collider3D::ShapeChanged()
{
    // Without a record there is no built shape to mark, so the new value is simply stored.
    if (_world != nullptr && _record != nullptr) _world->MarkShapeDirty(*_record);
}

}  // namespace engine
