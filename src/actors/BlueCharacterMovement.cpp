/*
 * Adapts the shared walker to a friendly character through its overrides. The base class aligns
 * the body with the path and calls Plan, then asks MayWalk before each walking step and calls
 * OnPathEnd when fewer than two nodes are left, which raises EnterTowerEvent. Hard contacts and
 * attacks detach the body, and the base's recovery later brings it back to the path with a new
 * plan.
 */
#include "actors/BlueCharacterMovement.h"

#include "actors/Enemy.h"
#include "actors/EnemyRagdoll.h"
#include "actors/EnemyTargetManager.h"
#include "actors/Tower.h"
#include "common/GameSignals.h"
#include "common/Layers.h"
#include "common/Tags.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "paths/LevelPathsGraph.h"
#include "toolkit/MessageTooltip.h"

void BlueCharacterMovement::Reflect(engine::Fields& f)
{
    CharacterWalker::Reflect(f);
    f("_helpTooltip", _helpTooltip);
}

void BlueCharacterMovement::OnStart()
{
    CharacterWalker::OnStart();
    if (EnemyTargetManager* targets = EnemyTargetManager::Instance()) {
        targets->RegisterTarget(GetTransform());
    }
}

void BlueCharacterMovement::OnDestroy()
{
    if (EnemyTargetManager* targets = EnemyTargetManager::Instance()) {
        targets->UnregisterTarget(GetTransform());
    }
    CharacterWalker::OnDestroy();
}

int BlueCharacterMovement::WalkingLayer() const
{
    return Layers::BlueCharacter;
}

void BlueCharacterMovement::Plan()
{
    Tower* tower = Tower::Instance();
    LevelPathsGraph* graph = _levelPathsGraph.Get();
    if (tower == nullptr || graph == nullptr) {
        _path.clear();
        return;
    }
    _path = graph->CalculateShortestPath(BodyPosition(), tower->GetTransform().Position(), _minDinstance);
}

void BlueCharacterMovement::OnPathEnd()
{
    EnterTowerEvent.Raise();
}

// WalkStep calls this after checking that the first two path nodes exist, so _path[1] is read here
// without a test.
bool BlueCharacterMovement::MayWalk()
{
    // Friendly characters wait for the level to start, and stand still while it is held
    // (a lesson waiting for its tap).
    if (!GameSignals::Current().IsGameStarted() || GameSignals::Current().IsLevelHeld()) {
        // Standing within reach of the next node counts as having arrived there, so a
        // character waiting at the node nearest the tower is saved before the first touch.
        if (engine::Vector3::Distance(BodyPosition(), _path[1]->GetTransform().Position()) < kArriveDistance) {
            // Dropping the front node moves the walk on by one segment: a path of two nodes
            // becomes one, and the next WalkStep takes that as the end of the path.
            _path.erase(_path.begin());
        }
        return false;
    }
    if (!_showHelp) {
        _showHelp = true;
        if (MessageTooltip* help = _helpTooltip.Get()) {
            help->Show();
            // The call runs seconds later, when the bubble may be gone, so it holds a Ref and
            // checks it again instead of keeping the raw pointer.
            engine::Ref<MessageTooltip> bubble(*help);
            engine::Tweens::DelayedCall(
                kHelpSeconds,
                [bubble] {
                    if (MessageTooltip* b = bubble.Get()) {
                        b->Hide();
                    }
                },
                /*realTime*/ true)
                .SetTarget(*this);
        }
    }
    return true;
}

// Depth counts in the length, so a segment with depth is walked more slowly on screen. A delta of
// (3, 0, 4) has length 5 and gives (0.6, 0, 0), where the base version gives (1, 0, 0).
engine::Vector3 BlueCharacterMovement::SegmentDirection(engine::Vector3 a, engine::Vector3 b) const
{
    const engine::Vector3 delta = b - a;
    const float length = delta.Magnitude();
    if (length <= 1e-5f) {
        return engine::Vector3::Zero();
    }
    const engine::Vector3 unit = delta / length;
    return engine::Vector3(unit.x, unit.y, 0);
}

void BlueCharacterMovement::HandleCollision(const engine::Contact2D& contact)
{
    engine::SceneObject& other = *contact.otherObject;
    if (!other.CompareTag(Tags::Enemy)) {
        return;
    }
    const Enemy* otherEnemy = other.GetComponent<Enemy>();
    // The speed must exceed kHarmfulSpeed; a contact at exactly that speed is ignored. A tagged
    // object without an Enemy component still counts as a living one.
    if (contact.relativeVelocity.Magnitude() <= kHarmfulSpeed || (otherEnemy != nullptr && otherEnemy->IsKilled())) {
        return;
    }
    DetachFromPath();
    if (ICharacterMovement* otherWalker = other.GetComponent<ICharacterMovement>()) {
        KnockOffPath(*otherWalker);
    }
}

void BlueCharacterMovement::OnDragStart()
{
    BeginHold(kHeldMass);
}

void BlueCharacterMovement::OnDragStay()
{
    Hold();
}

void BlueCharacterMovement::OnDragEnd()
{
    Release();
}

void BlueCharacterMovement::GetDamage(int damageHP)
{
    Enemy* enemy = _enemy.Get();
    if (enemy == nullptr || enemy->IsInvincible() || enemy->IsSaved()) {
        return;
    }
    enemy->GetDamage(damageHP);
    // The layer also steers the way back: on EnemyRagdoll2, FallStep searches with NearestEdge
    // instead of NearestEdgeFloor.
    Owner().SetLayer(Layers::EnemyRagdoll2);
    // A blow that killed the character leaves its body to the death jump and animation.
    if (IsDead()) {
        return;
    }
    Detach();
    if (_rb) {
        // Detach has just set the mass back to normal, so this must come after it. An impulse of
        // speed times mass adds kKnockUpSpeed to the upward velocity whatever the mass is.
        _rb->AddForce(engine::Vector2(0, kKnockUpSpeed * _rb->Mass()), engine::ForceMode2D::Impulse);
    }
}
