/*
 * Takes a character from its first hit to its removal. At start the health controller gets its
 * maximum and its killed event is tied to GetKilled, so damage flows from GetDamage into that
 * controller and death comes back through the event. Two flags gate this path: a short
 * invulnerability drops hits that follow closely, and the saved mark blocks both damage and death.
 */
#include "actors/Enemy.h"

#include "actors/HealthController.h"
#include "actors/HumanoidAnimationController.h"
#include "common/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace {
// Upward speed of a dying character's jump, units per second.
constexpr float kDeathJumpSpeed = 10.0f;
}  // namespace

void Enemy::Reflect(engine::Fields& f)
{
    f("isEnemy", isEnemy)("_coinTemplate", _coinTemplate)("_rigidbody", _rigidbody)("_colliders", _colliders);
    f("_healthController", _healthController)("_humanoidAnimationController", _humanoidAnimationController);
    f("_damageHP", _damageHP);
}

void Enemy::OnStart()
{
    HealthController* health = _healthController.Get();
    // Without a controller nothing is subscribed: hits still animate and signal but cost nothing,
    // and only a direct GetKilled call kills.
    if (health == nullptr) {
        engine::Log::Warning("Enemy '{}' has no health controller", Owner().Path());
        return;
    }
    // Friendly characters skip the level formula and keep the maximum their controller already
    // has.
    if (isEnemy) {
        health->SetMaxHealth(EnemyMaxHealthForLevel(GameSignals::Current().CurrentLevelNumber()));
    }
    health->SetMaxHealth();
    health->GetKilledEvent.Subscribe(this, &Enemy::GetKilled);
}

int Enemy::EnemyMaxHealthForLevel(int levelNumber)
{
    // Level 2 gives 114.49, returned as 114; level 4 would give about 131 and is capped at 125.
    const double health = std::min(100.0 * std::pow(1.07, levelNumber), 125.0);
    return static_cast<int>(health);
}

void Enemy::GetDamage(int damageHP)
{
    if (_isInvincible || _isSaved) {
        return;
    }
    // Set before the damage goes out, so a second contact in the same step is already refused.
    _isInvincible = true;
    if (auto* animation = _humanoidAnimationController.Get()) {
        animation->GetHit();
    }
    if (damageHP <= 0) {
        damageHP = _damageHP;
    }
    if (auto* health = _healthController.Get()) {
        health->ApplyDamage(damageHP);
    }
    GameSignals::Current().HitEvent.Raise();
    engine::Tweens::DelayedCall(
        kInvulnerabilitySeconds, [this] { _isInvincible = false; }, /*realTime*/ true)
        .SetTarget(*this);
}

void Enemy::GetKilled()
{
    if (_isKilled || _isSaved) {
        return;
    }
    // Set before the events are raised, so a handler that calls back into GetKilled returns at
    // once.
    _isKilled = true;
    if (isEnemy) {
        GameSignals::Current().EnemyDiedEvent.Raise();
    } else {
        GameSignals::Current().BlueCharacterDiedEvent.Raise();
    }
    KilledEvent.Raise(this);

    if (auto* body = _rigidbody.Get()) {
        const engine::Vector2 velocity = body->Velocity();
        // Dropping the vertical speed makes the jump equally high however fast the body was
        // falling; sideways motion is kept.
        body->SetVelocity(engine::Vector2(velocity.x, 0));
        body->SetAngularVelocity(0);
        // Scaling by mass cancels it out: the body leaves at 10 units per second whether it is
        // light or held heavy.
        body->AddForce(engine::Vector2(0, kDeathJumpSpeed * body->Mass()), engine::ForceMode2D::Impulse);
    }
    for (const auto& collider : _colliders) {
        if (collider) {
            collider->SetEnabled(false);
        }
    }
    if (auto* animation = _humanoidAnimationController.Get()) {
        animation->PlayDeath();
    }
    if (isEnemy) {
        DropCoins();
    }
    engine::Destroy(Owner(), kDestroyDelay);
}

HealthController* Enemy::GetHealthController() const
{
    return _healthController.Get();
}

void Enemy::DropCoins()
{
    const engine::ObjectTemplate* coin = _coinTemplate.Get();
    if (coin == nullptr) {
        return;
    }
    // Coins belong to the level, not to the character that is about to go.
    engine::SceneObject* parent = Owner().Parent();
    const engine::Vector3 position = GetTransform().Position();
    for (int i = 0; i < kCoinCount; ++i) {
        // Coins appear 0.3 to 0.7 above the character's position, so they rarely coincide.
        const float r = engine::Random::Float(-0.2f, 0.2f);
        engine::Instantiate(*coin, position + engine::Vector3(0, 0.5f + r, 0), engine::Quaternion::Identity(), parent);
    }
}
