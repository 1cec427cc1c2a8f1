#pragma once
// Body operations the character movers share.

#include "engine/core/Vector3.h"

namespace engine {
class RigidBody3D;
class Transform;
class Curve;
}  // namespace engine

namespace MoverPhysics {

// A velocity change that makes the body's horizontal velocity (x, z); its
// vertical velocity is kept.
void SetHorizontalVelocity(engine::RigidBody3D& body, float x, float z);
// A line cast from 0.9 below the object's position down by `length` more, against the
// layers of `layerMask`: true when it hits.
bool CalculateGrounded(const engine::Transform& transform, float length, int layerMask);
// The stop on release: horizontal motion and turning end; the vertical velocity is kept
// only while airborne.
void Stop(engine::RigidBody3D& body, bool grounded);
// The speed factor curve at `x`; a missing curve reads 1.
float Factor(const engine::Curve* curve, float x);

}  // namespace MoverPhysics
