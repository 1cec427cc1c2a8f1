/*
 * Each physics step slows the body by a quadratic drag, then caps its speed, then caps and decays
 * its spin. The leash check ends the step and is repeated late in the frame, where it works even
 * without a body.
 */
#include "toolkit/QuadraticDrag.h"

#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

namespace {
// Below this squared speed no drag is applied (and the direction is not defined).
constexpr float kMinSqrSpeed = 0.001f;
constexpr float kMaxSpeed = 1.0f;
constexpr float kMaxSqrDrift = 10.0f;
}  // namespace

void QuadraticDrag::Reflect(engine::Fields& f)
{
    f("quadraticDrag", quadraticDrag)("maxAngularVelocity", maxAngularVelocity)("decay", decay);
}

void QuadraticDrag::OnStart()
{
    rb = engine::Ref<engine::RigidBody3D>(GetComponent<engine::RigidBody3D>());
}

void QuadraticDrag::OnPhysicsStep()
{
    engine::RigidBody3D* body = rb.Get();
    if (body == nullptr) {
        return;
    }
    Vector3 velocity = body->Velocity();
    const float sqrSpeed = velocity.SqrMagnitude();
    if (sqrSpeed > kMinSqrSpeed) {
        // Direction times squared speed: at speed 2 with drag 0.5 the deceleration is 0.5 × 4 = 2.
        // Acceleration mode keeps it independent of mass.
        body->AddForce(velocity.Normalized() * (-quadraticDrag * sqrSpeed), engine::ForceMode::Acceleration);
        if (sqrSpeed > kMaxSpeed * kMaxSpeed) {
            body->SetVelocity(velocity.Normalized() * kMaxSpeed);
        }
    }
    Vector3 angular = body->AngularVelocity();
    if (angular.SqrMagnitude() > maxAngularVelocity * maxAngularVelocity) {
        angular = angular.Normalized() * maxAngularVelocity;
    }
    // The decay applies per step, not per second, so a different physics rate changes how fast
    // spin dies. A spin capped to 10 leaves as 9 with decay 0.9.
    body->SetAngularVelocity(angular * decay);
    KeepNearOrigin();
}

void QuadraticDrag::OnLateFrame()
{
    KeepNearOrigin();
}

void QuadraticDrag::KeepNearOrigin()
{
    engine::Transform& transform = GetTransform();
    if (transform.LocalPosition().SqrMagnitude() > kMaxSqrDrift) {
        // Setting the transform of a body's own object moves the body with it.
        transform.SetLocalPosition(Vector3::Zero());
    }
}
