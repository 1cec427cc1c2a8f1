/*
 * Turns an authored size and a world scale into a Bullet box, and reports each size set through
 * the setter so that the body's shape is rebuilt.
 */
#include "engine/physics3d/BoxCollider3D.h"

#include "engine/core/Log.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>

namespace engine {

void BoxCollider3D::Reflect(Fields& f)
{
    Collider3D::Reflect(f);
    f("_size", _size);
}

std::unique_ptr<btCollisionShape> BoxCollider3D::MakeShape(Vector3 scale) const
{
    const Vector3 half = Vector3::Scale(_size, scale) * 0.5f;
    // The magnitude is tested because a mirroring scale gives negative halves: size 1 at scale -2
    // gives -1, built as 1. The negated test also rejects NaN.
    if (!(std::abs(half.x) > 1e-4f && std::abs(half.y) > 1e-4f && std::abs(half.z) > 1e-4f)) {
        Log::Error("BoxCollider3D on '{}': every side must be above zero; the collider has no shape", Owner().Path());
        return nullptr;
    }
    return std::make_unique<btBoxShape>(bullet::ToBt({std::abs(half.x), std::abs(half.y), std::abs(half.z)}));
}

void BoxCollider3D::SetSize(Vector3 size)
{
    _size = size;
    ShapeChanged();
}

}  // namespace engine
