#pragma once
// Conversions between engine math types and Bullet's (internal to the 3D physics).

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::bullet {

inline btVector3 ToBt(Vector3 v)
{
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(Vector3 position, Quaternion rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}
// A transform that only moves by `offset`.
inline btTransform Translation(Vector3 offset)
{
    return btTransform(btQuaternion::getIdentity(), ToBt(offset));
}

}  // namespace engine::bullet
