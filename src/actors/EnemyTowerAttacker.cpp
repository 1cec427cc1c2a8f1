/*
 * Runs an enemy's attack as a cycle around _hasAttacked. The search finds a target, sets the flag
 * and starts the animation; the animation's events then deal the damage and start the cool-down,
 * which clears the flag and allows the next search to attack. The target references are shared
 * between the search and the hit, so clearing them cancels a blow that has not landed yet. An
 * animator reset, a lost level and death each clear the targets, the timer and the flag.
 */
#include "actors/EnemyTowerAttacker.h"

#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/HumanoidAnimationController.h"
#include "actors/Tower.h"
#include "common/GameSignals.h"
#include "common/Layers.h"
#include "common/Tags.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {
// The friendly character behind a collider: its walker, on the collider's object or above.
BlueCharacterMovement* FriendlyWalkerOf(engine::SceneObject& object)
{
    // Starts at the collider's own object and climbs, so the nearest walker wins.
    for (engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (BlueCharacterMovement* walker = o->GetComponent<BlueCharacterMovement>()) {
            return walker;
        }
    }
    return nullptr;
}
}  // namespace

void EnemyTowerAttacker::Reflect(engine::Fields& f)
{
    f("_enemyAnimController", _enemyAnimController)("_enemyMovement", _enemyMovement)("_collider", _collider);
    f("_attackPeriod", _attackPeriod)("_damageHP", _damageHP);
}

void EnemyTowerAttacker::OnStart()
{
    _enemy = engine::Ref<Enemy>(Owner().FindInParents<Enemy>());
    if (Enemy* enemy = _enemy.Get()) {
        enemy->KilledEvent.Subscribe(this, &EnemyTowerAttacker::OnKilled);
    }
    GameSignals::Current().LevelFailEvent.Subscribe(this, &EnemyTowerAttacker::OnLevelFailed);
    if (HumanoidAnimationController* animation = _enemyAnimController.Get()) {
        animation->AttackEvent.Subscribe(this, &EnemyTowerAttacker::OnAttack);
        animation->FinishAttackEvent.Subscribe(this, &EnemyTowerAttacker::OnFinishAttack);
        animation->ResetEvent.Subscribe(this, &EnemyTowerAttacker::OnAnimatorReset);
    }
}

void EnemyTowerAttacker::OnDestroy()
{
    if (Enemy* enemy = _enemy.Get()) {
        enemy->KilledEvent.Unsubscribe(this, &EnemyTowerAttacker::OnKilled);
    }
    GameSignals::Current().LevelFailEvent.Unsubscribe(this, &EnemyTowerAttacker::OnLevelFailed);
    if (HumanoidAnimationController* animation = _enemyAnimController.Get()) {
        animation->AttackEvent.Unsubscribe(this, &EnemyTowerAttacker::OnAttack);
        animation->FinishAttackEvent.Unsubscribe(this, &EnemyTowerAttacker::OnFinishAttack);
    }
}

void EnemyTowerAttacker::OnPhysicsStep()
{
    // Tests the global frame counter, so attackers search in the same frames: 8, 16, 24 and so on.
    if (engine::Time::FrameCount() % kSearchInterval == 0) {
        SearchTargets();
    }
}

void EnemyTowerAttacker::SearchTargets()
{
    const engine::CircleCollider2D* reach = _collider.Get();
    if (reach == nullptr || IsDead()) {
        return;
    }
    // The reach is centred on the collider's object; the collider's own offset plays no part.
    const engine::Vector3 centre = reach->GetTransform().Position();
    // These are raw pointers, so those of an earlier search are wiped before the query; use them
    // only within this search.
    collisions.fill(nullptr);
    const int count = engine::Physics2D::OverlapCircle(centre.ToVector2(), 2 * reach->Radius(), collisions.data(),
                                                       kMaxCollisions, Layers::TowerMask | Layers::BlueCharacterMask);
    // An empty reach also ends an attack or cool-down in progress: a hit event that follows finds
    // no target, and the next arrival can be attacked without waiting.
    if (count == 0) {
        ClearTargets();
        StopAllRoutines();
        _hasAttacked = false;
        return;
    }
    // Does nothing while an attack or its cool-down holds the flag. Otherwise the first hit with a
    // matching tag is taken, so the query's order decides between the tower and a friendly
    // character.
    for (int i = 0; i < count && !_hasAttacked; ++i) {
        engine::SceneObject& hit = collisions[static_cast<std::size_t>(i)]->Owner();
        if (hit.CompareTag(Tags::Tower)) {
            _hasAttacked = true;
            _tower = engine::Ref<Tower>(hit.FindInParents<Tower>());
            StartAttackAnimation();
        } else if (hit.CompareTag(Tags::Enemy)) {
            // The query's mask admits only the tower and friendly character layers, so an object
            // tagged Enemy here was found on one of those.
            _hasAttacked = true;
            _blueCharacter = engine::Ref<BlueCharacterMovement>(FriendlyWalkerOf(hit));
            StartAttackAnimation();
        }
    }
}

void EnemyTowerAttacker::StartAttackAnimation()
{
    if (HumanoidAnimationController* animation = _enemyAnimController.Get()) {
        animation->StartPlayAttack();
    }
}

void EnemyTowerAttacker::OnAttack()
{
    if (IsDead()) {
        return;
    }
    // The target may have been cleared or destroyed since the swing began, in which case no damage
    // is dealt.
    if (Tower* tower = _tower.Get()) {
        tower->GetDamage(_damageHP);
        StartAttackAnimation();
    }
    if (BlueCharacterMovement* friendly = _blueCharacter.Get()) {
        // With the default damage of 10, a friendly character takes 30 where the tower takes 10.
        friendly->GetDamage(_damageHP * kBlueCharacterDamageFactor);
        StartAttackAnimation();
    }
}

void EnemyTowerAttacker::OnFinishAttack()
{
    ClearTargets();
    // Stops an older cool-down before starting the new one; left running, it would clear the flag
    // too early. In the opposite order the new one would be stopped as well.
    StopAllRoutines();
    StartRoutine(ResetTrigger());
}

engine::Coroutine EnemyTowerAttacker::ResetTrigger()
{
    // The flag stays set during this wait, and that is what holds the search back.
    co_await engine::Wait::Seconds(_attackPeriod);
    _hasAttacked = false;
}

// Allows a new attack at once, without the cool-down. For a dead enemy this has no effect, since
// SearchTargets and OnAttack both test IsDead.
void EnemyTowerAttacker::OnAnimatorReset()
{
    ClearTargets();
    StopAllRoutines();
    _hasAttacked = false;
}

void EnemyTowerAttacker::OnLevelFailed(int levelIndex)
{
    // The targets go first, so an attack animation still playing can do no more damage after the
    // level is lost.
    ClearTargets();
    StopAllRoutines();
    _hasAttacked = false;
    if (EnemyMovement* movement = _enemyMovement.Get()) {
        movement->Reset();
    }
    SetEnabled(false);
    if (HumanoidAnimationController* animation = _enemyAnimController.Get()) {
        animation->PlayHappy();
    }
}

// The flag is cleared here too, but IsDead is what keeps a dead enemy from attacking again.
void EnemyTowerAttacker::OnKilled(Enemy* enemy)
{
    ClearTargets();
    StopAllRoutines();
    _hasAttacked = false;
    SetEnabled(false);
}

bool EnemyTowerAttacker::IsDead() const
{
    const Enemy* enemy = _enemy.Get();
    // Without an Enemy among the parents the answer is false, and the attacker works as if alive.
    return enemy != nullptr && enemy->IsKilled();
}

void EnemyTowerAttacker::ClearTargets()
{
    _tower.Reset();
    _blueCharacter.Reset();
}

Tower* EnemyTowerAttacker::CurrentTower() const
{
    // Null between attacks, and also once the tower object is gone.
    return _tower.Get();
}

BlueCharacterMovement* EnemyTowerAttacker::CurrentBlueCharacter() const
{
    return _blueCharacter.Get();
}
