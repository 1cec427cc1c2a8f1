#pragma once
// Conversions between engine vectors and Box2D's (internal to the 2D physics).

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Transform.h"

#include <box2d/b2_math.h>

#include <cmath>

namespace engine::box2d {

inline b2Vec2 ToB2(Vector2 v)
{
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v)
{
    return {v.x, v.y};
}

// The rotation of a transform about the z axis, in radians (the direction of its x axis).
inline float AngleOf(const Transform& t)
{
    const Vector3 right = t.Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x);
}

inline Quaternion RotationOf(float radians)
{
    return Quaternion::Euler(0.0f, 0.0f, radians * Math::Rad2Deg);
}

}  // namespace engine::box2d
