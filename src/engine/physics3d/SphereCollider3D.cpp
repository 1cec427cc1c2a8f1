/*
 * Supplies the sphere-specific parts of a 3D collider: its authored radius, its Bullet shape and
 * its volume.
 */
#include "engine/physics3d/SphereCollider3D.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider3D::Reflect(Fields& f)
{
    Collider3D::Reflect(f);
    f("_radius", _radius);
}

std::unique_ptr<btCollisionShape> SphereCollider3D::MakeShape(Vector3 scale) const
{
    // A Bullet sphere has one radius, so the largest axis wins: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    const float r = _radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // Written as a negated test so that NaN is rejected too.
    if (!(r > 1e-4f)) {
        Log::Error("SphereCollider3D on '{}': the radius must be above zero; the collider has no shape",
                   Owner().Path());
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

float SphereCollider3D::Volume() const
{
    // Uses the authored radius, without the object's scale.
    return 4.0f / 3.0f * Math::PI * _radius * _radius * _radius;
}

void SphereCollider3D::SetRadius(float radius)
{
    _radius = radius;
    ShapeChanged();
}

}  // namespace engine
