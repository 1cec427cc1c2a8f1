/*
 * Steers an enemy towards its closest target and turns its collisions into damage. The base walker
 * calls the hooks here: Plan fills the path, BeforeWalk refreshes it now and then during the walk,
 * and HandleCollision judges contacts by the other object's tag. Finger events are passed on to
 * the base's hold functions. Damage goes through Enemy, whose invulnerability therefore limits
 * contacts that come in quick succession.
 */
#include "actors/EnemyMovement.h"

#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "actors/EnemyRagdoll.h"
#include "actors/EnemyTargetManager.h"
#include "actors/Tower.h"
#include "common/GameSignals.h"
#include "common/Layers.h"
#include "common/Tags.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "interaction/Draggable.h"
#include "paths/LevelPathsGraph.h"

#include <cmath>

namespace {
// Mass while held by the finger.
constexpr float kHeldMass = 100.0f;
// Damage ranges of the collision rules.
constexpr float kCharacterMaxDamage = 30.0f;
// Also the cap for landing on the ground.
constexpr float kWallMaxDamage = 40.0f;
}  // namespace

void EnemyMovement::Reflect(engine::Fields& f)
{
    CharacterWalker::Reflect(f);
    f("_draggable", _draggable);
}

void EnemyMovement::OnStart()
{
    CharacterWalker::OnStart();
    if (Draggable* draggable = _draggable.Get()) {
        draggable->DragStartEvent.Subscribe(this, &EnemyMovement::OnDragStart);
        draggable->DragEndEvent.Subscribe(this, &EnemyMovement::OnDragEnd);
        draggable->DragStayEvent.Subscribe(this, &EnemyMovement::OnDragStay);
    }
    // The frame remainder on which this walker replans; differing seeds spread the planning of
    // many walkers over several frames.
    _timeSeed = engine::Random::Int(0, kReplanPeriod);
}

void EnemyMovement::OnDestroy()
{
    if (Draggable* draggable = _draggable.Get()) {
        draggable->DragStartEvent.Unsubscribe(this, &EnemyMovement::OnDragStart);
        draggable->DragEndEvent.Unsubscribe(this, &EnemyMovement::OnDragEnd);
        draggable->DragStayEvent.Unsubscribe(this, &EnemyMovement::OnDragStay);
    }
    CharacterWalker::OnDestroy();
}

int EnemyMovement::WalkingLayer() const
{
    return Layers::Enemy;
}

void EnemyMovement::Plan()
{
    const engine::Vector3 p = BodyPosition();
    engine::Transform* target = nullptr;
    // The tower is only a fallback for a level without a target manager. If a manager exists but
    // returns no target, the walker gets none.
    if (const EnemyTargetManager* targets = EnemyTargetManager::Instance()) {
        target = targets->GetClosestTarget(p);
    } else if (Tower* tower = Tower::Instance()) {
        target = &tower->GetTransform();
    }
    LevelPathsGraph* graph = _levelPathsGraph.Get();
    if (target == nullptr || graph == nullptr) {
        _target.Reset();
        // An empty path counts as the end of the path, so the base stops the body instead of
        // following a stale route.
        _path.clear();
        return;
    }
    _target = engine::Ref<engine::SceneObject>(target->Owner());
    _path = graph->CalculateShortestPath(p, target->Position(), _minDinstance);
}

void EnemyMovement::BeforeWalk()
{
    // Targets can change during a walk, so the route is planned afresh from the current position
    // once per period of frames.
    if (engine::Time::FrameCount() % kReplanPeriod == _timeSeed) {
        Plan();
    }
}

void EnemyMovement::GetDamage(int damageHP)
{
    // Entry for hits dealt by other walkers; they pass the same invulnerability test as the
    // walker's own.
    if (Enemy* enemy = _enemy.Get()) {
        enemy->GetDamage(damageHP);
    }
}

// ---- finger -------------------------------------------------------------------------------

void EnemyMovement::OnDragStart()
{
    BeginHold(kHeldMass);
}

void EnemyMovement::OnDragStay()
{
    Hold();
}

void EnemyMovement::OnDragEnd()
{
    Release();
}

// ---- collisions ---------------------------------------------------------------------------

void EnemyMovement::HandleCollision(const engine::Contact2D& contact)
{
    engine::SceneObject& other = *contact.otherObject;
    const float s = contact.relativeVelocity.Magnitude();
    Enemy* self = _enemy.Get();
    auto takeDamage = [self](int damage) {
        if (self != nullptr) {
            self->GetDamage(damage);
        }
    };

    if (other.CompareTag(Tags::Enemy)) {
        const Enemy* otherEnemy = other.GetComponent<Enemy>();
        // The limit is exclusive: at exactly 10 nothing happens. A character that is already dead
        // does no harm either.
        if (s <= kHarmfulSpeed || (otherEnemy != nullptr && otherEnemy->IsKilled())) {
            return;
        }
        // A speed of 24.7 costs this walker 24 and the other 12; a speed of 45 is clamped to 30
        // and 15. Since damage here is at least 10, the half never drops to 0, which Enemy would
        // replace with its default damage.
        const int damage = CalculateDamage(s, kHarmfulSpeed, kCharacterMaxDamage);
        GameSignals::Current().HardHitEvent.Raise();
        takeDamage(damage);
        // Running into a friendly character knocks only that one off its path; this walker keeps
        // its state.
        if (other.GetComponent<BlueCharacterMovement>() == nullptr) {
            DetachFromPath();
        }
        if (ICharacterMovement* otherWalker = other.GetComponent<ICharacterMovement>()) {
            KnockOffPath(*otherWalker);
            otherWalker->GetDamage(damage / 2);
        }
    } else if (other.CompareTag(Tags::Wall)) {
        // The layer changes on a wall contact of any speed; only the damage needs a hard one.
        SetCharacterLayer(Layers::EnemyRagdoll2);
        if (s > kHarmfulSpeed) {
            GameSignals::Current().WallHitEvent.Raise();
            takeDamage(CalculateDamage(s, kHarmfulSpeed, kWallMaxDamage));
        }
    } else if (other.CompareTag(Tags::Ground)) {
        // Ends the bouncy material of a throw, so the body can settle.
        SetMaterial(_normal);
        // Negative once the body is tilted by more than 90 degrees. Such a landing hurts even when
        // slow: at speed 3 the clamp raises the damage to 10.
        const bool upsideDown = engine::Vector3::Dot(GetTransform().Up(), engine::Vector3::Up()) < 0;
        if (upsideDown || s > kHarmfulSpeed) {
            GameSignals::Current().HardHitEvent.Raise();
            takeDamage(CalculateDamage(s, kHarmfulSpeed, kWallMaxDamage));
        }
    } else if (other.CompareTag(Tags::Ramp)) {
        SetMaterial(_normal);
        GameSignals::Current().HardHitEvent.Raise();
        // A negative value makes Enemy use its authored default damage, so a ramp costs the same
        // at any speed.
        takeDamage(-1);
    }
}
