/*
 * Drives a coin by impulses: contacts and the physics step both lead to Jump, which counts the
 * jumps and triggers Collect. The cooldown flag is shared by both paths.
 */
#include "interaction/Coin.h"

#include "common/Tags.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "interaction/CollectibleHUDCollector.h"

void Coin::Reflect(engine::Fields& f)
{
    f("_hudCollector", _hudCollector)("_rb", _rb)("_collider", _collider)("_impulse", _impulse);
}

void Coin::OnPhysicsStep()
{
    if (_hasJumped) {
        ++_skipFrameCount;
        if (_skipFrameCount >= JumpCooldownSteps) {
            _hasJumped = false;
            _skipFrameCount = 0;
        }
    }
    engine::RigidBody2D* body = _rb.Get();
    if (body == nullptr) {
        return;
    }
    _elapsedTime += engine::Time::PhysicsStep();
    // The elapsed time is never reset, so the delay applies once; after it, rest alone is enough
    // to jump.
    if (_elapsedTime > RestJumpDelay && body->Velocity().Magnitude() < RestSpeed && !_isCollected) {
        _hasJumped = false;
        Jump();
    }
    if (body->Position().y < LostBelowY) {
        engine::Destroy(Owner());
    }
}

void Coin::OnContactBegin(const engine::Contact2D& contact)
{
    engine::Collider2D* other = contact.otherCollider;
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag(Tags::Ramp)) {
        if (engine::Collider2D* own = _collider.Get()) {
            // Affects only this pair of colliders; the contact that reports the ramp still counts
            // as a landing below.
            engine::Physics2D::IgnoreCollision(*other, *own);
        }
    }
    if (!other->CompareTag(Tags::Coin) && !_hasJumped) {
        Jump();
    }
}

void Coin::Jump()
{
    if (engine::RigidBody2D* body = _rb.Get()) {
        // Scaling by mass makes the speed gain independent of it: with _impulse 10 and mass 2, the
        // impulse is 20 and the gain 10.
        body->AddForce(engine::Vector2(0.0f, _impulse * body->Mass()), engine::ForceMode2D::Impulse);
    }
    _hasJumped = true;
    ++_jumpCount;
    if (_jumpCount == CollectJump) {
        Collect();
    }
}

void Coin::Collect()
{
    if (_isCollected) {
        return;
    }
    // Set before the handover and kept even without a collector, so a later call does nothing.
    _isCollected = true;
    if (CollectibleHUDCollector* collector = _hudCollector.Get()) {
        collector->Collect();
    } else {
        engine::Log::Warning("Coin '{}' has no collector", Owner().Path());
    }
}
