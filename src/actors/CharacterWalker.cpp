// CharacterWalker: the shared walker. Sections, in file order:
//   set-up                 fields, start, destruction
//   physics step           the state machine: fall, align, walk
//   operations             ICharacterMovement, layers and materials
//   finger                 picked up, held, let go
//   recovery and death     landing after a throw, back to free fall, the killed event

#include "actors/CharacterWalker.h"

#include "actors/Enemy.h"
#include "actors/EnemyRagdoll.h"
#include "common/Layers.h"
#include "common/Tags.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "paths/LevelPathsGraph.h"

#include <cmath>
#include <limits>

namespace {
// The tilt left after each step while pulled onto or walking the path.
constexpr float kUprightFactor = 0.95f;
// Mass off the path and while walking.
constexpr float kNormalMass = 1.0f;
// Largest spin given on release, degrees per second.
constexpr float kReleaseSpin = 1800.0f;
// Wait after resting on the ground before falling back onto the path, seconds.
constexpr float kRecoverMinSeconds = 0.4f;
constexpr float kRecoverMaxSeconds = 0.8f;

// The point of segment a–b nearest to p.
engine::Vector3 NearestPointOnSegment(engine::Vector3 a, engine::Vector3 b, engine::Vector3 p)
{
    const engine::Vector3 ab = b - a;
    const float lengthSquared = ab.SqrMagnitude();
    // Two nodes at the same place give a zero length, which the division below could not take.
    if (lengthSquared <= 0.0f) {
        return a;
    }
    // t is the fraction of the way from a to b, clamped so that the result stays on the segment.
    // With a = (0, 0) and b = (4, 0), p = (1, 2) gives 4/16 = 0.25 and the point (1, 0), while p =
    // (5, 1) gives 20/16, clamped to 1, and so b.
    const float t = engine::Math::Clamp01(engine::Vector3::Dot(p - a, ab) / lengthSquared);
    return a + ab * t;
}

// A uniform value in [0, 1).
float UnitInterval()
{
    // A float holds every whole number up to 2^24 exactly, so the largest draw, 2^24 - 1, divides
    // to a value just below 1 and is not rounded up to it.
    constexpr int kSteps = 1 << 24;
    return static_cast<float>(engine::Random::Int(0, kSteps)) / static_cast<float>(kSteps);
}
}  // namespace

void CharacterWalker::Reflect(engine::Fields& f)
{
    f("_state", _state)("_enemy", _enemy)("_rb", _rb)("_collider", _collider);
    f("_enemyRagdoll", _enemyRagdoll)("_bouncy", _bouncy)("_normal", _normal)("_speed", _speed);
    f("_minDinstance", _minDinstance)("_walking", _walking);
}

void CharacterWalker::OnStart()
{
    if (_rb) {
        // Read before any walking, because AlignStep sets the body's gravity scale to 0. Detach,
        // Release and OnKilledEvent restore this value.
        _initialGravityScale = _rb->GravityScale();
    }
    _levelPathsGraph = engine::Ref<LevelPathsGraph>(LevelPathsGraph::Instance());
    if (Enemy* enemy = _enemy.Get()) {
        enemy->KilledEvent.Subscribe(this, &CharacterWalker::OnKilledEvent);
    }
}

void CharacterWalker::OnDestroy()
{
    if (Enemy* enemy = _enemy.Get()) {
        enemy->KilledEvent.Unsubscribe(this, &CharacterWalker::OnKilledEvent);
    }
}

// ---- physics step ---------------------------------------------------------------------

void CharacterWalker::OnPhysicsStep()
{
    if (!_rb) {
        return;
    }
    // Outside walking there is no progress to measure. This restarts the stall watch and ends a
    // step-over that a knock or a grab interrupted, which turns the collider back on.
    if (_state != MovementState::FollowPath) {
        WatchProgress(BodyPosition(), false);
    }
    switch (_state) {
    case MovementState::Idle:
    case MovementState::FreeFall:
        FallStep();
        break;
    case MovementState::AlignToPath:
        AlignStep();
        break;
    case MovementState::FollowPath:
        WalkStep();
        break;
    case MovementState::Detached:
        WatchRest();
        break;
    }
    if (_state != MovementState::Detached) {
        _restSeconds = 0;
    }
    DieOutsidePlayArea();
}

void CharacterWalker::DieOutsidePlayArea()
{
    const engine::Vector2 position = _rb->Position();
    // There is no upper limit: a body thrown high can still fall back into play.
    if (std::abs(position.x) > kPlayAreaHalfWidth || position.y < kPlayAreaBottom) {
        if (Enemy* enemy = _enemy.Get()) {
            enemy->GetKilled();
        }
    }
}

engine::Vector3 CharacterWalker::BodyPosition() const
{
    const engine::Vector2 p = _rb->Position();
    return engine::Vector3(p.x, p.y, 0);
}

// k is a distance in units, not a share of the way, and is the longest move allowed in one step.
// With _speed 1 and a step of 0.02 s, k = 1 - exp(-0.04), about 0.039, so a point 1 unit away is
// approached at about 1.96 units per second. Within k of the target the result is the target
// itself, so the body does not overshoot.
engine::Vector3 CharacterWalker::MoveTowardsPoint(engine::Vector3 from, engine::Vector3 to) const
{
    const float k = 1.0f - std::exp(-2.0f * _speed * engine::Time::DeltaTime());
    const engine::Vector3 delta = to - from;
    const float distance = delta.Magnitude();
    if (distance == 0.0f || distance <= k) {
        return to;
    }
    return from + delta / distance * k;
}

void CharacterWalker::SetVelocity(engine::Vector2 velocity)
{
    _rb->SetVelocity(velocity);
}

// Each call takes off 5% of the tilt: 90 degrees becomes 85.5, then about 81.2. The angle shrinks
// towards 0, so it must first be brought into -180 to 180, as FallStep does.
void CharacterWalker::RotateTowardsUpright()
{
    _rb->SetRotation(_rb->Rotation() * kUprightFactor);
}

void CharacterWalker::FallStep()
{
    LevelPathsGraph* graph = _levelPathsGraph.Get();
    if (graph == nullptr) {
        return;
    }
    const engine::Vector3 p = BodyPosition();
    // A character released by the finger is on layer EnemyRagdoll and so searches with
    // NearestEdgeFloor. One that was knocked off its path is on EnemyRagdoll2 and searches with
    // NearestEdge.
    const bool onPathEdges = _state == MovementState::Idle || Owner().Layer() == Layers::EnemyRagdoll2;
    Graph::NearestEdgeSample sample =
        onPathEdges ? graph->NearestEdge(p, _minDinstance) : graph->NearestEdgeFloor(p, _minDinstance);
    if (!sample.edge) {
        return;
    }
    // Kept for AlignStep, which heads for this same point on each of its steps without searching
    // again.
    _sample = std::move(sample);
    SetMaterial(_normal);
    if (_collider) {
        _collider->SetEnabled(false);
    }
    if (EnemyRagdoll* ragdoll = _enemyRagdoll.Get()) {
        ragdoll->DisableRagdoll();
    }
    SetCharacterLayer(WalkingLayer());
    _state = MovementState::AlignToPath;
    _rb->SetMass(kNormalMass);
    // Without this, a body at 350 degrees would unwind almost a full turn; as -10 it only has to
    // straighten up by 10.
    _rb->SetRotation(RoundAngleToRange(_rb->Rotation()));
}

void CharacterWalker::AlignStep()
{
    if (_collider) {
        _collider->SetEnabled(true);
    }
    const engine::Vector3 p = BodyPosition();
    if (engine::Vector3::Distance(p, _sample.nearestPoint) >= kArriveDistance) {
        const engine::Vector3 m = MoveTowardsPoint(p, _sample.nearestPoint);
        // The wanted move divided by the step time is the velocity that covers it in one step:
        // 0.04 units in 0.02 s is 2 units per second.
        SetVelocity(((m - p) / engine::Time::DeltaTime()).ToVector2());
        RotateTowardsUpright();
        return;
    }
    _rb->SetMass(kNormalMass);
    // WalkStep sets the whole velocity itself, and gravity would drag the body off the path
    // between steps.
    _rb->SetGravityScale(0);
    SetMaterial(_walking ? _walking : _normal);
    Plan();
    _state = MovementState::FollowPath;
}

// Drops z before measuring, so the result has length 1 in the plane however far apart in depth the
// nodes are. Nodes that coincide give zero, and the walker then gets no forward speed.
engine::Vector3 CharacterWalker::SegmentDirection(engine::Vector3 a, engine::Vector3 b) const
{
    const engine::Vector2 direction = (b - a).ToVector2();
    const float length = direction.Magnitude();
    return length > 1e-5f ? engine::Vector3(direction.x / length, direction.y / length, 0) : engine::Vector3::Zero();
}

void CharacterWalker::WalkStep()
{
    RotateTowardsUpright();
    BeforeWalk();
    const engine::Vector3 p = BodyPosition();
    // A destroyed node counts as none: the walker stands still until its next plan.
    if (_path.size() < 2 || !_path[0] || !_path[1]) {
        // Standing here is intended, so it must not count as a stall. OnPathEnd is called again on
        // each step spent in this branch, so overrides and listeners have to cope with repeats.
        WatchProgress(p, false);
        OnPathEnd();
        SetVelocity(engine::Vector2::Zero());
        return;
    }
    if (!MayWalk()) {
        WatchProgress(p, false);
        SetVelocity(engine::Vector2::Zero());
        return;
    }
    const engine::Vector3 a = _path[0]->GetTransform().Position();
    const engine::Vector3 b = _path[1]->GetTransform().Position();
    const engine::Vector3 m = MoveTowardsPoint(p, NearestPointOnSegment(a, b, p));
    _direction = SegmentDirection(a, b);
    // Two parts add up: a pull back to the nearest point of the segment, and _speed along it. For
    // a body already on the segment the first part is zero.
    SetVelocity(((m - p) / engine::Time::DeltaTime()).ToVector2() + _direction.ToVector2() * _speed);
    if (engine::Vector3::Distance(p, b) < kArriveDistance) {
        // The front node goes on arrival, so _path[0] and _path[1] are the ends of the segment
        // being walked. Reaching a node also ends a step-over early.
        _path.erase(_path.begin());
        EndStepOver();
    }
    WatchProgress(p, true);
}

void CharacterWalker::WatchProgress(engine::Vector3 position, bool walking)
{
    if (!walking) {
        _progressPoint = position;
        _stillSeconds = 0;
        EndStepOver();
        return;
    }
    if (_steppingOver) {
        // The reference point moves along with the body, so the stall watch starts afresh from
        // wherever the step-over ends.
        _progressPoint = position;
        _stepOverSeconds -= engine::Time::DeltaTime();
        if (_stepOverSeconds <= 0) EndStepOver();
        return;
    }
    // Progress is measured from a fixed reference point, not from the previous step. A slow walker
    // gets there in the end, while a body trembling against an obstacle stays within
    // kProgressDistance and is found to be stalled.
    if (engine::Vector3::Distance(position, _progressPoint) >= kProgressDistance) {
        _progressPoint = position;
        _stillSeconds = 0;
        return;
    }
    _stillSeconds += engine::Time::DeltaTime();
    if (_stillSeconds >= kStallSeconds) {
        StepOver();
    }
}

// With the collider off the walker passes through what blocks it, on a route planned anew from
// where it stands. EndStepOver turns the collider on again when the time runs out, a node is
// reached or the walking stops.
void CharacterWalker::StepOver()
{
    ++_stallRecoveries;
    _stillSeconds = 0;
    _stepOverSeconds = kStepOverSeconds;
    _steppingOver = true;
    Plan();
    if (_collider) {
        _collider->SetEnabled(false);
    }
}

void CharacterWalker::EndStepOver()
{
    // WatchProgress calls this on every step without walking. Without the test each of those calls
    // would switch the collider on, even when no step-over had switched it off.
    if (!_steppingOver) return;
    _steppingOver = false;
    _stepOverSeconds = 0;
    // Back on: what the walker stepped over lies behind it now.
    if (_collider && !IsDead()) {
        _collider->SetEnabled(true);
    }
}

// Catches a detached body that came to rest where OnContactStay starts no recovery, such as on
// something tagged neither Ground nor Ramp. The rest must be unbroken: being held, a pending
// recovery, death or a speed of kRestSpeed or more sets the count back to zero.
void CharacterWalker::WatchRest()
{
    if (_held || _recover || IsDead() || _rb->Velocity().Magnitude() >= kRestSpeed) {
        _restSeconds = 0;
        return;
    }
    _restSeconds += engine::Time::DeltaTime();
    if (_restSeconds >= kStrandedSeconds) {
        SlideOff();
    }
}

void CharacterWalker::SlideOff()
{
    ++_slideOffs;
    _restSeconds = 0;
    const engine::Vector3 p = BodyPosition();
    LevelPathsGraph* graph = _levelPathsGraph.Get();
    // The search has no distance limit, since a stranded body may lie far from every path.
    const Graph::NearestEdgeSample nearest =
        graph != nullptr ? graph->NearestEdge(p, std::numeric_limits<float>::max()) : Graph::NearestEdgeSample{};
    // Pushed once already from this very spot, it is wedged (a body let go inside a wall
    // stays there): it is set down just above its nearest path point, where nothing solid
    // stands, and falls onto the ground from there.
    const bool wedged = _slideOffs > 1 && engine::Vector3::Distance(p, _slideOffPoint) < kProgressDistance;
    _slideOffPoint = p;
    if (wedged && nearest.edge) {
        const engine::Vector3 drop = nearest.nearestPoint + engine::Vector3(0, kSetDownHeight, 0);
        _rb->SetPosition(drop.ToVector2());
        _rb->SetRotation(0);
        _rb->SetAngularVelocity(0);
        SetVelocity(engine::Vector2::Zero());
        _rb->WakeUp();  // a body at rest sleeps, and a sleeping body does not fall
        // Remembers the set-down point instead of p, so a body that gets stuck there too is
        // recognised as wedged the next time.
        _slideOffPoint = drop;
        return;
    }
    // Pushes towards the nearest path point: left when it lies at a smaller x, otherwise right,
    // which is also the choice when there is no edge. The equal upward speed lifts the body over a
    // low rim.
    const float side = nearest.edge && nearest.nearestPoint.x < p.x ? -1.0f : 1.0f;
    SetVelocity(engine::Vector2(side * kSlideOffSpeed, kSlideOffSpeed));
}

// ---- operations -------------------------------------------------------------------------

engine::SceneObject& CharacterWalker::GameObject() const
{
    return Owner();
}

EnemyRagdoll* CharacterWalker::Ragdoll() const
{
    return _enemyRagdoll.Get();
}

// Does not touch the layers; callers set them. The old _path stays too, but is not walked again,
// because AlignStep plans a new one before FollowPath returns.
void CharacterWalker::Detach()
{
    if (EnemyRagdoll* ragdoll = _enemyRagdoll.Get()) {
        ragdoll->EnableRagdoll();
    }
    _state = MovementState::Detached;
    SetMaterial(_normal);
    if (_rb) {
        _rb->SetMass(kNormalMass);
        _rb->SetGravityScale(_initialGravityScale);
    }
}

void CharacterWalker::DetachFromPath()
{
    SetCharacterLayer(Layers::EnemyRagdoll2);
    Detach();
}

// The other walker's Detach leaves its layers alone, so the body and the ragdoll are both moved
// here.
void CharacterWalker::KnockOffPath(ICharacterMovement& other)
{
    other.GameObject().SetLayer(Layers::EnemyRagdoll2);
    if (EnemyRagdoll* ragdoll = other.Ragdoll()) {
        ragdoll->SetLayer(Layers::EnemyRagdoll2);
    }
    other.Detach();
}

void CharacterWalker::Reset()
{
    SetEnabled(false);
    if (_rb) {
        _rb->SetKinematic(true);
        _rb->SetVelocity(engine::Vector2::Zero());
        _rb->SetAngularVelocity(0);
    }
}

int CharacterWalker::CalculateDamage(float speed, float minDamage, float maxDamage)
{
    return static_cast<int>(engine::Math::Clamp(speed, minDamage, maxDamage));
}

// fmod keeps the sign, so both sides need correcting: 725 becomes 5, 350 becomes -10 and -200
// becomes 160. Exactly 180 and -180 stay as they are.
float CharacterWalker::RoundAngleToRange(float angle)
{
    angle = std::fmod(angle, 360.0f);
    if (angle > 180.0f) {
        angle -= 360.0f;
    } else if (angle < -180.0f) {
        angle += 360.0f;
    }
    return angle;
}

// Destroyed nodes are skipped, so the list can be shorter than the path and its indices need not
// match.
std::vector<engine::Vector3> CharacterWalker::PathPositions() const
{
    std::vector<engine::Vector3> positions;
    for (const Graph::NodeRef& node : _path) {
        if (node) {
            positions.push_back(node->GetTransform().Position());
        }
    }
    return positions;
}

void CharacterWalker::SetCharacterLayer(int layer)
{
    Owner().SetLayer(layer);
    if (EnemyRagdoll* ragdoll = _enemyRagdoll.Get()) {
        ragdoll->SetLayer(layer);
    }
}

void CharacterWalker::SetMaterial(const engine::Ref<engine::PhysicsMaterial2D>& material)
{
    if (_collider) {
        _collider->SetSharedMaterial(material.Get());
    }
}

bool CharacterWalker::IsDead() const
{
    const Enemy* enemy = _enemy.Get();
    return enemy != nullptr && enemy->IsKilled();
}

// ---- finger -------------------------------------------------------------------------------

void CharacterWalker::BeginHold(float heldMass)
{
    // A recovery that a landing started must not end while the character is held: it
    // would put it back on its path and the release would walk instead of flying.
    _recover = false;
    StopAllRoutines();
    SetMaterial(_bouncy);
    _state = MovementState::Detached;
    // Keeps WatchRest from taking a character held still in the air for a stranded one and pushing
    // it away.
    _held = true;
    if (EnemyRagdoll* ragdoll = _enemyRagdoll.Get()) {
        ragdoll->SetLayer(Layers::GrabbedItem);
        ragdoll->EnableRagdoll();
        ragdoll->OnDragStart();
    }
    if (_rb) {
        _rb->SetMass(heldMass);
    }
}

void CharacterWalker::Hold()
{
    if (EnemyRagdoll* ragdoll = _enemyRagdoll.Get()) {
        ragdoll->OnDrag();
    }
}

void CharacterWalker::Release()
{
    _held = false;
    SetMaterial(_bouncy);
    if (_rb) {
        const float sign = engine::Random::Int(0, 2) == 0 ? -1.0f : 1.0f;
        // Up to kReleaseSpin in either direction: a draw of 0.25 with sign -1 gives -450 degrees
        // per second.
        _rb->SetAngularVelocity(UnitInterval() * kReleaseSpin * sign);
        // A character picked up while walking still has gravity scale 0 and would not fall without
        // this. Its held mass stays until FallStep or Detach sets the normal one.
        _rb->SetGravityScale(_initialGravityScale);
    }
    SetCharacterLayer(Layers::EnemyRagdoll);
    if (EnemyRagdoll* ragdoll = _enemyRagdoll.Get()) {
        ragdoll->OnDragEnd();
    }
    // Touching the ground while held can have started a recovery through OnContactStay. It is
    // cancelled so that it cannot cut the throw short.
    _recover = false;
    StopAllRoutines();
}

// ---- recovery and death ---------------------------------------------------------------

void CharacterWalker::OnContactBegin(const engine::Contact2D& contact)
{
    // Only a loose, living body reacts to hits; contacts made while aligning or walking are
    // ignored.
    if (IsDead() || (_state != MovementState::Detached && _state != MovementState::FreeFall)) {
        return;
    }
    if (contact.otherObject == nullptr) {
        return;
    }
    HandleCollision(contact);
}

void CharacterWalker::OnContactStay(const engine::Contact2D& contact)
{
    // The contact is reported again while it lasts. Without the _recover test each report would
    // restart the wait, and the recovery would not finish while the body lay on the ground.
    if (IsDead() || _recover || _state != MovementState::Detached || contact.otherObject == nullptr) {
        return;
    }
    if (contact.otherObject->CompareTag(Tags::Ground) || contact.otherObject->CompareTag(Tags::Ramp)) {
        _recover = true;
        StopAllRoutines();
        StartRoutine(ResetToFreeFall());
    }
}

engine::Coroutine CharacterWalker::ResetToFreeFall()
{
    co_await engine::Wait::Seconds(engine::Random::Float(kRecoverMinSeconds, kRecoverMaxSeconds));
    // From here FallStep looks for an edge again, and _recover is cleared so that a later landing
    // can start another recovery.
    _state = MovementState::FreeFall;
    _recover = false;
}

void CharacterWalker::OnKilledEvent(Enemy* /*enemy*/)
{
    SetEnabled(false);
    _state = MovementState::Detached;
    SetMaterial(_normal);
    if (EnemyRagdoll* ragdoll = _enemyRagdoll.Get()) {
        ragdoll->DisableRagdoll();
    }
    if (_rb) {
        // Death can come during a walk, when gravity is off; without this the body would hang in
        // the air instead of falling.
        _rb->SetGravityScale(_initialGravityScale);
    }
}
