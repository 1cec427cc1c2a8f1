#pragma once
// EnemyMovement: moves an enemy's 2D body. A fresh or thrown enemy falls until it is
// near the level's path graph, is pulled onto the path, and walks the shortest path to
// the nearest target (the tower or a friendly character), re-planning every 64 frames.
// While held by the finger or knocked off its path it is left to physics until it rests
// on the ground again. Hard landings and collisions while thrown cost hit points.
//
// On the path the body has no gravity: its velocity is set every physics step. The body's
// centre is pulled onto the path, so path nodes sit at the height of a standing body's
// centre (0.9 above the ground for characters/enemy.json, whose capsule is 1.8 tall).
//
// Authored fields: "_state" (initial state, "Idle" by default), "_enemy", "_draggable",
// "_rb", "_collider", "_enemyRagdoll", "_bouncy" and "_normal" (collider materials while
// thrown and otherwise), "_speed" (units per second), "_minDinstance" (catch distance to
// the path, also used for planning).

#include "actors/ICharacterMovement.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldCodec.h"
#include "paths/Graph.h"

#include <vector>

namespace engine {
class CapsuleCollider2D;
class PhysicsMaterial2D;
class RigidBody2D;
class SceneObject;
}  // namespace engine

class Draggable;
class Enemy;
class LevelPathsGraph;

class EnemyMovement : public engine::Component, public ICharacterMovement {
public:
    enum class MovementState : int { Idle = 0, FreeFall = 1, AlignToPath = 2, FollowPath = 3, Detached = 4 };

    // Physics steps between two re-plans of a walker.
    static constexpr int kReplanPeriod = 64;
    // Distance to a path point or node that counts as arrived.
    static constexpr float kArriveDistance = 0.1f;
    // Outside |x| > 8 or below y = -2 an enemy dies.
    static constexpr float kPlayAreaHalfWidth = 8.0f;
    static constexpr float kPlayAreaBottom = -2.0f;
    // Relative speeds above this hurt.
    static constexpr float kHarmfulSpeed = 10.0f;

    // The authored fields (see the header comment).
    void Reflect(engine::Fields& f) override;
    // Takes gravity and the path graph, listens to the finger and to death, draws the
    // re-plan phase.
    void OnStart() override;
    // Stops listening to the finger and to death.
    void OnDestroy() override;
    // The state's step, then the out-of-bounds test.
    void OnPhysicsStep() override;
    // The collision rules, while thrown or falling (walls, landings, other characters).
    void OnContactBegin(const engine::Contact2D& contact) override;
    // A resting contact with the ground or a ramp starts the recovery to FreeFall.
    void OnContactStay(const engine::Contact2D& contact) override;

    // ICharacterMovement: the character's object, its ragdoll, the walked direction and
    // whether it is walking (FollowPath).
    engine::SceneObject& GameObject() const override;
    EnemyRagdoll* Ragdoll() const override;
    engine::Vector3 Direction() const override { return _direction; }
    bool HasDirection() const override { return _state == MovementState::FollowPath; }
    // Off the path: ragdoll loose, `_normal` material, mass 1, normal gravity.
    void Detach() override;
    // Component off, body kinematic and still (the level was lost).
    void Reset() override;
    // Passes the damage to the Enemy.
    void GetDamage(int damageHP) override;

    // Knocked off the path: character and bones to layer EnemyRagdoll2, then Detach().
    void DetachFromPath();

    // `speed` clamped to [minDamage, maxDamage], truncated towards zero.
    static int CalculateDamage(float speed, float minDamage, float maxDamage);
    // The angle modulo 360 (sign kept), then into (-180, 180].
    static float RoundAngleToRange(float angle);

    // The current state; setting it skips the state's entry steps (tools and tests).
    MovementState State() const { return _state; }
    void SetState(MovementState state) { _state = state; }
    // Walking speed, units per second.
    float MovementSpeed() const { return _speed; }
    // Remaining path node positions (the first two are the segment being walked).
    std::vector<engine::Vector3> PathPositions() const;
    // A return to FreeFall is pending; the frame phase (0-63) of the walker's re-plans.
    bool IsRecoverPending() const { return _recover; }
    int TimeSeed() const { return _timeSeed; }

private:
    void OnDragStart();
    void OnDragStay();
    void OnDragEnd();
    void OnKilledEvent(Enemy* enemy);
    engine::Coroutine ResetToFreeFall();

    void FallStep();
    void AlignStep();
    void WalkStep();
    void Plan();
    void SetVelocity(engine::Vector2 velocity);
    engine::Vector3 MoveTowardsPoint(engine::Vector3 from, engine::Vector3 to) const;
    void SetCharacterLayer(int layer);
    void SetMaterial(const engine::Ref<engine::PhysicsMaterial2D>& material);
    bool IsDead() const;
    void HandleCollision(const engine::Contact2D& contact);
    engine::Vector3 BodyPosition() const;
    void RotateTowardsUpright();

    MovementState _state = MovementState::Idle;
    engine::Ref<engine::SceneObject> _target;
    engine::Ref<Enemy> _enemy;
    engine::Ref<Draggable> _draggable;
    engine::Ref<engine::RigidBody2D> _rb;
    engine::Ref<engine::CapsuleCollider2D> _collider;
    engine::Ref<EnemyRagdoll> _enemyRagdoll;
    engine::Ref<engine::PhysicsMaterial2D> _bouncy;
    engine::Ref<engine::PhysicsMaterial2D> _normal;
    float _speed = 5;
    engine::Ref<LevelPathsGraph> _levelPathsGraph;
    std::vector<Graph::NodeRef> _path;
    Graph::NearestEdgeSample _sample;
    engine::Vector3 _direction;
    float _initialGravityScale = 1;
    float _minDinstance = 0.8f;
    bool _recover = false;
    int _timeSeed = 0;
};

ENGINE_ENUM_NAMES(EnemyMovement::MovementState, {"Idle", EnemyMovement::MovementState::Idle},
                  {"FreeFall", EnemyMovement::MovementState::FreeFall},
                  {"AlignToPath", EnemyMovement::MovementState::AlignToPath},
                  {"FollowPath", EnemyMovement::MovementState::FollowPath},
                  {"Detached", EnemyMovement::MovementState::Detached});
