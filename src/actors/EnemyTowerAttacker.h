#pragma once
// EnemyTowerAttacker: an enemy's attack on whatever target is in its reach — the tower or
// a friendly character. Every 8 frames it looks for a target within twice the radius of
// its reach collider; the attack animation's hit moment deals the damage (three times as
// much to a friendly character), its end starts the cool-down. When the level is lost it
// freezes the enemy, which cheers. A dead character never attacks: its death ends the
// attack cycle for good (the death animation's reset of the animator does not re-arm it).
//
// Authored fields: "_enemyAnimController", "_enemyMovement", "_collider" (the reach
// circle), "_attackPeriod" (cool-down seconds), "_damageHP" (damage per attack).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"

#include <array>

namespace engine {
class CircleCollider2D;
class Collider2D;
}  // namespace engine

class BlueCharacterMovement;
class Enemy;
class EnemyMovement;
class HumanoidAnimationController;
class Tower;

class EnemyTowerAttacker : public engine::Component {
public:
    // Frames between two target searches.
    static constexpr int kSearchInterval = 8;
    // Colliders the reach query can return.
    static constexpr int kMaxCollisions = 5;
    // Friendly characters take this many times the attack damage.
    static constexpr int kBlueCharacterDamageFactor = 3;

    // The authored fields (see the header comment).
    void Reflect(engine::Fields& f) override;
    // Listens to the level's failure, the character's death and the attack animation.
    void OnStart() override;
    // Stops listening to the level's failure, the death and the attack's hit and end.
    void OnDestroy() override;
    // The target search, on physics steps of frames divisible by 8.
    void OnPhysicsStep() override;

    // An attack is under way or cooling down.
    bool HasAttacked() const { return _hasAttacked; }
    // The tower / friendly character being attacked, or nullptr.
    Tower* CurrentTower() const;
    BlueCharacterMovement* CurrentBlueCharacter() const;
    // Damage per attack on the tower.
    int DamageHP() const { return _damageHP; }

private:
    void SearchTargets();
    void OnAttack();
    void OnFinishAttack();
    void OnAnimatorReset();
    void OnLevelFailed(int levelIndex);
    void OnKilled(Enemy* enemy);
    bool IsDead() const;
    void ClearTargets();
    void StartAttackAnimation();
    engine::Coroutine ResetTrigger();

    engine::Ref<HumanoidAnimationController> _enemyAnimController;
    engine::Ref<EnemyMovement> _enemyMovement;
    engine::Ref<engine::CircleCollider2D> _collider;
    float _attackPeriod = 1;
    int _damageHP = 10;
    std::array<engine::Collider2D*, kMaxCollisions> collisions{};
    engine::Ref<Enemy> _enemy;
    engine::Ref<Tower> _tower;
    engine::Ref<BlueCharacterMovement> _blueCharacter;
    bool _hasAttacked = false;
};
