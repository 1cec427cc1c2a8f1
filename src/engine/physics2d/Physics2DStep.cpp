// Physics2DWorld: the step — transforms moved by code reach their bodies, pending moves,
// Box2D's step, transforms follow their bodies, contact callbacks — and interpolation.

#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Box2DPairFilter.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactTracker2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_timer.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <atomic>
#include <cstring>

// Box2D times every step and its stages for b2World::GetProfile(), reading the clock several
// times a step, and the engine never reads that profile. These definitions take the place of
// the library's timer (the library calls it through its dynamic symbol table), so a step
// reads no clock and the profile stays at zero.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const
{
    return 0.0f;
}

// Box2D's broad phase, asked for the proxies that overlap a moved one, lists every pair it
// finds, and only later, creating contacts, asks the world's contact filter whether the two
// fixtures may touch. In a crowd of walking enemies (a layer that does not touch itself)
// nearly every pair found is one the filter turns down, and listing them grows with the
// square of the crowd. This definition takes the place of the library's own callback of
// that query (the library calls it through its dynamic symbol table, as it does the timer
// above): it is the library's, but it asks the contact filter first and leaves out the
// pairs it refuses. The filter is the same one the library would ask next,
// and it reads nothing that creating contacts changes, so the pairs kept, their order and
// the contacts made from them are exactly the library's own.
//
// The static browser build links the library's object that defines this callback, so it
// keeps the library's.

namespace engine::box2d {
namespace {
std::atomic<bool> filteredFirst{true};
}

void SetPairsFilteredFirst(bool on)
{
    filteredFirst.store(on, std::memory_order_relaxed);
}

bool PairsFilteredFirst()
{
#ifdef __EMSCRIPTEN__
    return false;
#else
    return filteredFirst.load(std::memory_order_relaxed);
#endif
}

}  // namespace engine::box2d

#ifndef __EMSCRIPTEN__

bool b2BroadPhase::QueryCallback(int32 proxyId)
{
    // A proxy cannot form a pair with itself.
    if (proxyId == m_queryProxyId) return true;
    // Both proxies are moving: the pair is listed from the other one's query.
    const bool moved = m_tree.WasMoved(proxyId);
    if (moved && proxyId > m_queryProxyId) return true;

    // The fixtures in the order the pair will be offered in (the lower proxy first).
    const int32 proxyIdA = b2Min(proxyId, m_queryProxyId);
    const int32 proxyIdB = b2Max(proxyId, m_queryProxyId);
    b2Fixture* fixtureA = static_cast<b2FixtureProxy*>(m_tree.GetUserData(proxyIdA))->fixture;
    b2Fixture* fixtureB = static_cast<b2FixtureProxy*>(m_tree.GetUserData(proxyIdB))->fixture;
    b2ContactFilter* filter = fixtureA->GetBody()->GetWorld()->GetContactManager().m_contactFilter;
    if (filter != nullptr && engine::box2d::PairsFilteredFirst() && !filter->ShouldCollide(fixtureA, fixtureB)) {
        return true;
    }

    if (m_pairCount == m_pairCapacity) {
        b2Pair* oldBuffer = m_pairBuffer;
        m_pairCapacity = m_pairCapacity + (m_pairCapacity >> 1);
        m_pairBuffer = static_cast<b2Pair*>(b2Alloc(m_pairCapacity * static_cast<int32>(sizeof(b2Pair))));
        std::memcpy(m_pairBuffer, oldBuffer, static_cast<std::size_t>(m_pairCount) * sizeof(b2Pair));
        b2Free(oldBuffer);
    }
    m_pairBuffer[m_pairCount].proxyIdA = proxyIdA;
    m_pairBuffer[m_pairCount].proxyIdB = proxyIdB;
    ++m_pairCount;
    return true;
}

#endif

namespace engine {

using box2d::AngleOf;
using box2d::FromB2;
using box2d::RotationOf;
using box2d::ToB2;

void Physics2DWorld::PhysicsStep(float step)
{
    if (step <= 0) return;
    _lastStep = step;
    SyncFromTransforms();
    PrepareMoves();
    _world->Step(step, _velocityIterations, _positionIterations);
    FinishMoves();
    WriteBack();
    _tracker->Deliver();
}

void Physics2DWorld::SetPose(Body2D& record, Vector2 position, float angle)
{
    record.previousPosition = record.currentPosition = position;
    record.previousAngle = record.currentAngle = angle;
}

void Physics2DWorld::WriteTransform(RigidBody2D& body)
{
    Body2D* record = body._record;
    if (record == nullptr) return;
    Transform& t = body.GetTransform();
    const b2Vec2 p = record->body->GetPosition();
    t.SetPositionAndRotation(Vector3(p.x, p.y, t.Position().z), RotationOf(record->body->GetAngle()));
    SetPose(*record, FromB2(p), record->body->GetAngle());
    record->sync.Record(t);
}

void Physics2DWorld::SortWriteOrder()
{
    std::stable_sort(
        _bodies.begin(), _bodies.end(),
        [](const std::unique_ptr<Body2D>& a, const std::unique_ptr<Body2D>& b) { return a->depth < b->depth; });
    _writeOrderDirty = false;
}

void Physics2DWorld::SyncFromTransforms()
{
    for (const auto& owned : _bodies) {
        Body2D& record = *owned;
        const Transform& t = record.component->GetTransform();
        const TransformSync::Change change = record.sync.Compare(t);
        if (change == TransformSync::Change::None) continue;
        if (change == TransformSync::Change::Reparented) {
            record.depth = TransformSync::DepthOf(t);
            _writeOrderDirty = true;
        }
        if (change != TransformSync::Change::ParentMoved || record.component->BodyType() != RigidbodyType2D::Dynamic) {
            // Moved by code (or carried by a parent, for kinematic and static bodies): teleport.
            const Vector3 p = t.Position();
            record.body->SetTransform(b2Vec2(p.x, p.y), AngleOf(t));
            // Box2D pairs nothing with a body at rest unless one of the two is awake: a
            // kinematic trigger moved by code (the finger) onto a sleeping body (a resting
            // turtle) would otherwise never begin touching it.
            if (record.body->GetType() != b2_staticBody) record.body->SetAwake(true);
            SetPose(record, {p.x, p.y}, record.body->GetAngle());
        } else {
            // Only a parent moved: a dynamic body stays where it is; its transform is rewritten.
            record.needsWrite = true;
        }
        record.sync.Record(t);
    }
    if (_writeOrderDirty) SortWriteOrder();

    bool layersCurrent = true;
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider2D& collider = *_colliders[i];
        if (collider._box2dBody == nullptr) continue;
        const Transform& t = collider.GetTransform();
        if (t.Parent() != collider._syncParent) {
            if (FindBodyFor(collider) != collider._attachedBody || collider._ownsBox2dBody) {
                DetachCollider(collider, false);
                AttachCollider(collider);
            } else {
                RebuildCollider(collider);
                // A new layer of a collider moved within its body is taken at the next step.
                layersCurrent = layersCurrent && collider.Owner().Layer() == collider._layer;
            }
            continue;
        }
        const int layer = collider.Owner().Layer();
        if (layer != collider._layer) {
            SetFilterLayer(collider, layer);
            if (collider._box2dBody->GetType() != b2_staticBody) collider._box2dBody->SetAwake(true);
        }
        if (collider._ownsBox2dBody) {
            if (t.ChangeCount() != collider._syncCount) {
                const Vector3 p = t.Position();
                collider._box2dBody->SetTransform(b2Vec2(p.x, p.y), AngleOf(t));
                collider._syncCount = t.ChangeCount();
            }
        } else if (&collider._attachedBody->Owner() != &collider.Owner()) {
            const std::uint64_t offset = t.ChangeCount() - collider._attachedBody->GetTransform().ChangeCount();
            if (offset != collider._syncBodyOffset) RebuildCollider(collider);  // moved within its body
        }
    }
    _filterLayersAt = layersCurrent ? _runtime.Changes().layers : kLayersStale;
}

void Physics2DWorld::PrepareMoves()
{
    for (const auto& owned : _bodies) {
        Body2D& record = *owned;
        if (record.move.IsEmpty()) continue;
        b2Body* b2 = record.body;
        record.velocityBeforeMove = FromB2(b2->GetLinearVelocity());
        record.angularVelocityBeforeMove = b2->GetAngularVelocity();
        if (record.move.position) {
            b2->SetLinearVelocity(ToB2((*record.move.position - FromB2(b2->GetPosition())) / _lastStep));
        }
        if (record.move.degrees) {
            b2->SetAngularVelocity((*record.move.degrees * Math::Deg2Rad - b2->GetAngle()) / _lastStep);
        }
        b2->SetAwake(true);
    }
}

void Physics2DWorld::FinishMoves()
{
    for (const auto& owned : _bodies) {
        Body2D& record = *owned;
        if (record.move.IsEmpty()) continue;
        b2Body* b2 = record.body;
        if (record.component->BodyType() == RigidbodyType2D::Kinematic) {
            // A kinematic move lands exactly.
            const b2Vec2 position = record.move.position ? ToB2(*record.move.position) : b2->GetPosition();
            const float angle = record.move.degrees ? *record.move.degrees * Math::Deg2Rad : b2->GetAngle();
            b2->SetTransform(position, angle);
        }
        if (record.move.position) b2->SetLinearVelocity(ToB2(record.velocityBeforeMove));
        if (record.move.degrees) b2->SetAngularVelocity(record.angularVelocityBeforeMove);
        record.move = {};
    }
}

void Physics2DWorld::WriteBack()
{
    for (const auto& owned : _bodies) {
        Body2D& record = *owned;
        b2Body* b2 = record.body;
        const bool moving = b2->GetType() != b2_staticBody && b2->IsAwake();
        record.previousPosition = record.currentPosition;
        record.previousAngle = record.currentAngle;
        if (!moving && !record.needsWrite && !record.drawnBetween) continue;
        record.needsWrite = false;
        record.drawnBetween = false;
        const b2Vec2 p = b2->GetPosition();
        record.currentPosition = FromB2(p);
        record.currentAngle = b2->GetAngle();
        Transform& t = record.component->GetTransform();
        t.SetPositionAndRotation(Vector3(p.x, p.y, t.Position().z), RotationOf(record.currentAngle));
        record.sync.Record(t);
    }
}

void Physics2DWorld::ApplyInterpolation()
{
    const float alpha = _runtime.Clock().physicsInterpolation;
    for (const auto& owned : _bodies) {
        Body2D& record = *owned;
        if (record.component->Interpolation() != RigidbodyInterpolation2D::Interpolate) continue;
        if (record.previousPosition == record.currentPosition && record.previousAngle == record.currentAngle) continue;
        Transform& t = record.component->GetTransform();
        if (!record.sync.IsUnchanged(t)) continue;  // code moved it since the step
        const Vector2 p = Vector2::LerpUnclamped(record.previousPosition, record.currentPosition, alpha);
        const float angle = record.previousAngle + (record.currentAngle - record.previousAngle) * alpha;
        t.SetPositionAndRotation(Vector3(p.x, p.y, t.Position().z), RotationOf(angle));
        record.drawnBetween = true;
        record.sync.Record(t);
    }
}

void Physics2DWorld::InterpolateBodies()
{
    ApplyInterpolation();
}

}  // namespace engine
