/*
 * Applies a quadratic drag force and a capped, decaying spin to the 2D body found at start.
 * Without a body the step does nothing.
 */
#include "toolkit/QuadraticDrag2D.h"

#include "engine/core/Math.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"

namespace {
// Below this squared speed no drag is applied (and the direction is not defined).
constexpr float kMinSqrSpeed = 0.001f;
}  // namespace

void QuadraticDrag2D::Reflect(engine::Fields& f)
{
    f("quadraticDrag", quadraticDrag)("maxAngularVelocity", maxAngularVelocity)("decay", decay);
}

void QuadraticDrag2D::OnStart()
{
    rb = engine::Ref<engine::RigidBody2D>(GetComponent<engine::RigidBody2D>());
}

void QuadraticDrag2D::OnPhysicsStep()
{
    engine::RigidBody2D* body = rb.Get();
    if (body == nullptr) {
        return;
    }
    const engine::Vector2 velocity = body->Velocity();
    const float sqrSpeed = velocity.SqrMagnitude();
    if (sqrSpeed > kMinSqrSpeed) {
        // The mass factor cancels when the force becomes acceleration: speed 2, drag 0.5 and mass
        // 3 give force 6, so deceleration 2.
        body->AddForce(velocity.Normalized() * (-quadraticDrag * sqrSpeed * body->Mass()));
    }
    // Clamping both ways keeps the direction of spin: −25 becomes −10, then −9 after a decay of
    // 0.9.
    const float spin = engine::Math::Clamp(body->AngularVelocity(), -maxAngularVelocity, maxAngularVelocity);
    body->SetAngularVelocity(decay * spin);
}
