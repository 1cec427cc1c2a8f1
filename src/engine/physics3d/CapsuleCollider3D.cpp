/*
 * Builds a Bullet capsule along one of three axes from the authored radius, height and scale, and
 * computes the unscaled volume. The setters store a value and mark the body's shape for
 * rebuilding.
 */
#include "engine/physics3d/CapsuleCollider3D.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider3D::Reflect(Fields& f)
{
    Collider3D::Reflect(f);
    f("_radius", _radius)("_height", _height)("_direction", _direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider3D::MakeShape(Vector3 scale) const
{
    // Checked first because _direction indexes the scale array below.
    if (_direction < 0 || _direction > 2) {
        Log::Error("CapsuleCollider3D on '{}': _direction must be 0 (x), 1 (y) or 2 (z), not {}", Owner().Path(),
                   _direction);
        return nullptr;
    }
    const float s[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    // The cross-section must stay round, so the larger of the two sideways scales wins: direction
    // 1 at scale (2, 3, 1) compares s[2] and s[0] and takes 2.
    const float across = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    const float r = _radius * across;
    if (!(r > 1e-4f)) {
        Log::Error("CapsuleCollider3D on '{}': the radius must be above zero; the collider has no shape",
                   Owner().Path());
        return nullptr;
    }
    // Bullet's capsule height leaves out the round caps: height 2 with radius 0.5 gives 1. A
    // height below the diameter gives 0, which is a sphere.
    const float straight = std::max(0.0f, _height * s[_direction] - 2.0f * r);
    switch (_direction) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
        return std::make_unique<btCapsuleShape>(r, straight);
    }
}

float CapsuleCollider3D::Volume() const
{
    const float straight = std::max(0.0f, _height - 2.0f * _radius);
    return Math::PI * _radius * _radius * straight + 4.0f / 3.0f * Math::PI * _radius * _radius * _radius;
}

void CapsuleCollider3D::SetRadius(float radius)
{
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider3D::SetHeight(float height)
{
    _height = height;
    ShapeChanged();
}

void CapsuleCollider3D::SetDirection(int axis)
{
    _direction = axis;
    ShapeChanged();
}

}  // namespace engine
