#pragma once
// Coin: a physical coin in the level. It jumps up whenever it lands on something that is
// not another coin (at most once every 5 physics steps), and by itself when it has lain
// still from 3 s after it appeared. Its third jump hands it to its collector, which flies
// it to the coin counter. A ramp it touches once lets it pass through from then on; a
// coin that falls below y = -10 is lost.
//
// Authored fields: "_hudCollector", "_rb", "_collider", "_impulse" (upward speed of a
// jump, units per second).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class RigidBody2D;
}  // namespace engine
class CollectibleHUDCollector;

class Coin : public engine::Component {
public:
    // Physics steps after a jump before the next one may come.
    static constexpr int JumpCooldownSteps = 5;
    // Seconds after which a coin at rest jumps by itself.
    static constexpr float RestJumpDelay = 3.0f;
    // Speed below which the coin counts as at rest.
    static constexpr float RestSpeed = 0.01f;
    // The jump that sends the coin to the counter.
    static constexpr int CollectJump = 3;
    // Below this height the coin is lost.
    static constexpr float LostBelowY = -10.0f;

    void Reflect(engine::Fields& f) override;
    void OnPhysicsStep() override;
    void OnContactBegin(const engine::Contact2D& contact) override;

    // Hands the coin to its collector now (once), as its third jump does: the level that
    // dropped it has been won and its coins go to the counter.
    void Collect();

    // Jumps made so far; within the cooldown of the last jump; on its way to the counter.
    int JumpCount() const { return _jumpCount; }
    bool HasJumped() const { return _hasJumped; }
    bool IsCollected() const { return _isCollected; }

private:
    void Jump();

    engine::Ref<CollectibleHUDCollector> _hudCollector;
    engine::Ref<engine::RigidBody2D> _rb;
    engine::Ref<engine::Collider2D> _collider;
    float _impulse = 10.0f;
    int _skipFrameCount = 0;
    int _jumpCount = 0;
    bool _hasJumped = false;
    bool _isCollected = false;
    float _elapsedTime = 0.0f;
};
