#pragma once
// CharacterWalker: what the walkers of enemies and of friendly characters share. A fresh
// or knocked character falls until it is near the level's path graph, is pulled onto the
// path, and walks the planned path; off the path it is left to physics until it rests on
// the ground or a ramp again and falls back onto the path. The walkers differ in where
// they walk to, which layer they walk on, what happens at the end of the path and how
// they take collisions; those are the hooks below.
//
// On the path the body has no gravity: its velocity is set every physics step. The body's
// centre is pulled onto the path, so path nodes sit at the height of a standing body's
// centre (0.9 above the ground for a capsule 1.8 tall).
//
// A walker that should walk but has not moved kProgressDistance for kStallSeconds (held
// against a corner of the ground, or anything else that stops it on its path) recovers on
// its own: it plans its path again from where it stands and steps over what holds it, its
// collider off until it reaches its next node or kStepOverSeconds have passed.
//
// Off the path, a character gets up only on the ground or a ramp. One that has come to
// rest anywhere else (on the tower, a slab, a moving wall), alive, not held and not
// recovering, for kStrandedSeconds slides off: it is pushed sideways towards the nearest
// path point and a little up, falls to the ground and recovers there. One that a push did
// not move (wedged, as a body let go inside a wall is) is set down kSetDownHeight above its
// nearest path point instead. Without it the level could never end.
//
// Authored fields shared by both: "_state" (initial state, "Idle" by default), "_enemy",
// "_rb", "_collider", "_enemyRagdoll", "_bouncy" and "_normal" (collider materials while
// thrown and otherwise), "_walking" (optional: the collider material while walking the
// path, `_normal` when not set; the shipped characters' has no friction, since the set
// velocity moves the walker and ground friction would only hold its rounded foot at the
// top of a steep slope), "_speed" (units per second), "_minDinstance" (catch distance to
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

class Enemy;
class LevelPathsGraph;

class CharacterWalker : public engine::Component, public ICharacterMovement {
public:
    enum class MovementState : int { Idle = 0, FreeFall = 1, AlignToPath = 2, FollowPath = 3, Detached = 4 };

    // Distance to a path point or node that counts as arrived.
    static constexpr float kArriveDistance = 0.1f;
    // Relative speeds above this hurt (or knock a friendly character off its path).
    static constexpr float kHarmfulSpeed = 10.0f;
    // Outside |x| > 8 or below y = -2 a character dies.
    static constexpr float kPlayAreaHalfWidth = 8.0f;
    static constexpr float kPlayAreaBottom = -2.0f;
    // A walker that should walk and has not moved this far for this long is stalled; a
    // stalled walker steps over what holds it for at most kStepOverSeconds.
    static constexpr float kProgressDistance = 0.25f;
    static constexpr float kStallSeconds = 1.5f;
    static constexpr float kStepOverSeconds = 0.75f;
    // Off the path and off the ground, slower than this for this long is stranded; it
    // slides off at this speed, sideways and up.
    static constexpr float kRestSpeed = 1.5f;
    static constexpr float kStrandedSeconds = 2.5f;
    static constexpr float kSlideOffSpeed = 3.0f;
    static constexpr float kSetDownHeight = 0.5f;

    // The shared authored fields (see the header comment).
    void Reflect(engine::Fields& f) override;
    // Takes gravity and the path graph, listens to the character's death.
    void OnStart() override;
    // Stops listening to the death.
    void OnDestroy() override;
    // The state's step, then the play-area test: a character beyond |x| > 8 or below
    // y = -2 dies (it could never come back to its path).
    void OnPhysicsStep() override;
    // The walker's collision rules, while thrown or falling and alive.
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

    // Knocked off the path: character and bones to layer EnemyRagdoll2, then Detach().
    void DetachFromPath();
    // The same for another walker that this one ran into (any kind of walker).
    static void KnockOffPath(ICharacterMovement& other);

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
    // A return to FreeFall is pending.
    bool IsRecoverPending() const { return _recover; }
    // Seconds the walker has wanted to walk without moving kProgressDistance (0 while it
    // moves, stands at the end of its path, waits or is off the path).
    float StillSeconds() const { return _stillSeconds; }
    // Times it has stepped over what held it on its path; stepping over now.
    int StallRecoveries() const { return _stallRecoveries; }
    bool IsSteppingOver() const { return _steppingOver; }
    // Seconds it has lain at rest off the ground (Detached, alive, not held, not
    // recovering); times it has slid off where it lay.
    float StrandedSeconds() const { return _restSeconds; }
    int SlideOffs() const { return _slideOffs; }

    // The layer of the character and its bones once a fall has found the path.
    virtual int WalkingLayer() const = 0;

protected:
    // Plans `_path` from the body's position (the align step's arrival, and re-plans).
    virtual void Plan() = 0;
    // The collision rule for a contact of a live character in Detached or FreeFall.
    virtual void HandleCollision(const engine::Contact2D& contact) = 0;
    // Called at the start of each walk step, after the tilt is reduced.
    virtual void BeforeWalk() {}
    // Called when the walked path holds fewer than two nodes, before the body stops.
    virtual void OnPathEnd() {}
    // Whether the walker may walk this step; when not, the body stands still.
    virtual bool MayWalk() { return true; }
    // The unit direction of segment a–b the walker moves along (z = 0).
    virtual engine::Vector3 SegmentDirection(engine::Vector3 a, engine::Vector3 b) const;

    // Held by the finger (`heldMass` while held), each step while held, and let go.
    void BeginHold(float heldMass);
    void Hold();
    void Release();

    void SetVelocity(engine::Vector2 velocity);
    void SetCharacterLayer(int layer);
    void SetMaterial(const engine::Ref<engine::PhysicsMaterial2D>& material);
    bool IsDead() const;
    engine::Vector3 BodyPosition() const;

    MovementState _state = MovementState::Idle;
    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::RigidBody2D> _rb;
    engine::Ref<engine::CapsuleCollider2D> _collider;
    engine::Ref<EnemyRagdoll> _enemyRagdoll;
    engine::Ref<engine::PhysicsMaterial2D> _bouncy;
    engine::Ref<engine::PhysicsMaterial2D> _normal;
    engine::Ref<engine::PhysicsMaterial2D> _walking;
    float _speed = 5;
    engine::Ref<LevelPathsGraph> _levelPathsGraph;
    std::vector<Graph::NodeRef> _path;
    Graph::NearestEdgeSample _sample;
    engine::Vector3 _direction;
    float _initialGravityScale = 1;
    float _minDinstance = 0.8f;
    bool _recover = false;

private:
    void OnKilledEvent(Enemy* enemy);
    engine::Coroutine ResetToFreeFall();
    void FallStep();
    void AlignStep();
    void WalkStep();
    // Progress along the path: the stall test, and the end of a step over.
    void WatchProgress(engine::Vector3 position, bool walking);
    void StepOver();
    void EndStepOver();
    void DieOutsidePlayArea();
    // Off the path: the stranded test, and the slide off.
    void WatchRest();
    void SlideOff();
    engine::Vector3 MoveTowardsPoint(engine::Vector3 from, engine::Vector3 to) const;
    void RotateTowardsUpright();

    engine::Vector3 _progressPoint;
    float _stillSeconds = 0;
    float _stepOverSeconds = 0;
    bool _steppingOver = false;
    int _stallRecoveries = 0;
    bool _held = false;
    float _restSeconds = 0;
    int _slideOffs = 0;
    engine::Vector3 _slideOffPoint;
};

ENGINE_ENUM_NAMES(CharacterWalker::MovementState, {"Idle", CharacterWalker::MovementState::Idle},
                  {"FreeFall", CharacterWalker::MovementState::FreeFall},
                  {"AlignToPath", CharacterWalker::MovementState::AlignToPath},
                  {"FollowPath", CharacterWalker::MovementState::FollowPath},
                  {"Detached", CharacterWalker::MovementState::Detached});
