#pragma once
// Enemy: a character's damage intake, its brief invulnerability after each hit, and its
// death (death animation, coins for an enemy, the friendly-character HUD for a friend).
// Enemies and friendly characters both carry one; `isEnemy` tells them apart.
//
// Authored fields: "isEnemy", "_coinTemplate" (template of the coin a dead enemy drops;
// null drops none), "_rigidbody", "_colliders", "_healthController",
// "_humanoidAnimationController", "_damageHP" (damage of a hit reported as 0 or less).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Collider2D;
class ObjectTemplate;
class RigidBody2D;
}  // namespace engine

class HealthController;
class HumanoidAnimationController;

class Enemy : public engine::Component {
public:
    // Seconds of invulnerability after an accepted hit (real time).
    static constexpr float kInvulnerabilitySeconds = 0.2f;
    // Coins a dead enemy drops.
    static constexpr int kCoinCount = 3;
    // Seconds a dead character stays (its death animation) before it is destroyed.
    static constexpr float kDestroyDelay = 3.0f;

    // The character died; carries this Enemy. Raised once.
    engine::Event<Enemy*> KilledEvent;

    // True for enemies, false for friendly characters.
    bool isEnemy = true;

    // The authored fields (see the header comment).
    void Reflect(engine::Fields& f) override;
    // Sets the hit points (enemies: by the level number) and listens for death.
    void OnStart() override;

    // Applies a hit unless invulnerable or saved; 0 or less costs `_damageHP`. Callers:
    // walkers, projectiles.
    void GetDamage(int damageHP);
    // Kills the character (once, and never a saved one): KilledEvent, a jump, colliders
    // off, death animation, coins, destruction 3 s later.
    void GetKilled();
    // A friendly character reached the tower: from now on nothing hurts or kills it.
    void MarkSaved() { _isSaved = true; }

    // Dead (GetKilled has run); within 0.2 s of an accepted hit.
    bool IsKilled() const { return _isKilled; }
    bool IsInvincible() const { return _isInvincible; }
    bool IsSaved() const { return _isSaved; }

    // The maximum hit points of an enemy on the one-based level `levelNumber`:
    // min(100 × 1.07^n, 125), truncated.
    static int EnemyMaxHealthForLevel(int levelNumber);

    // The character's hit points (owned by the character), or nullptr.
    HealthController* GetHealthController() const;

private:
    void DropCoins();

    engine::Ref<engine::ObjectTemplate> _coinTemplate;
    engine::Ref<engine::RigidBody2D> _rigidbody;
    std::vector<engine::Ref<engine::Collider2D>> _colliders;
    engine::Ref<HealthController> _healthController;
    engine::Ref<HumanoidAnimationController> _humanoidAnimationController;
    int _damageHP = 10;
    bool _isKilled = false;
    bool _isInvincible = false;
    bool _isSaved = false;
};
