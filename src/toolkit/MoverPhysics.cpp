/*
 * Stateless helpers that read and change a body's velocity, probe for ground below an object and
 * look up a speed factor. The result of CalculateGrounded is of the kind that Stop expects as its
 * grounded argument.
 */
#include "toolkit/MoverPhysics.h"

#include "engine/animation/Curve.h"
#include "engine/core/Ray.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Transform.h"

namespace MoverPhysics {
namespace {
// The cast starts this far below the object's position (at a standing character's feet).
constexpr float kFeet = 0.9f;
}  // namespace

void SetHorizontalVelocity(engine::RigidBody3D& body, float x, float z)
{
    const engine::Vector3 velocity = body.Velocity();
    // Only the difference to the current velocity is added: a body moving at x 3 that should move
    // at 5 gets 2. The zero y leaves falling and jumping alone.
    body.AddForce(engine::Vector3(x - velocity.x, 0, z - velocity.z), engine::ForceMode::VelocityChange);
}

bool CalculateGrounded(const engine::Transform& transform, float length, int layerMask)
{
    // At height 1 with length 0.2 the ray runs from 0.1 down to -0.1.
    const engine::Vector3 from = transform.Position() + engine::Vector3(0, -kFeet, 0);
    return engine::Physics3D::Raycast(engine::Ray(from, engine::Vector3::Down()), length, layerMask);
}

void Stop(engine::RigidBody3D& body, bool grounded)
{
    body.SetVelocity(engine::Vector3(0, grounded ? 0.0f : body.Velocity().y, 0));
    body.SetAngularVelocity(engine::Vector3::Zero());
}

float Factor(const engine::Curve* curve, float x)
{
    // The neutral 1 leaves a speed multiplied by this factor unchanged.
    return curve != nullptr ? curve->Evaluate(x) : 1.0f;
}

}  // namespace MoverPhysics
