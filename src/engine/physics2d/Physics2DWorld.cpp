// Physics2DWorld: making and ending the world, its layer matrix, ignored pairs and gravity.
// The rest is in Physics2DRegistration.cpp (bodies and colliders), Physics2DFixtures.cpp
// (shapes and materials), Physics2DStep.cpp (the step and transform sync) and
// Physics2DQueries.cpp (overlaps, ray casts, pointer presses).

#include "engine/physics2d/Physics2DWorld.h"

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactTracker2D.h"
#include "engine/physics2d/RigidBody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace engine {

using box2d::FromB2;
using box2d::ToB2;

// ---- construction ------------------------------------------------------------------------

Physics2DWorld::Physics2DWorld(Runtime& runtime, const Physics2DWorldSettings& settings)
    : _runtime(runtime),
      _collisions(settings.collisions),
      _velocityIterations(settings.velocityIterations),
      _positionIterations(settings.positionIterations)
{
    _world = std::make_unique<b2World>(ToB2(settings.gravity));
    _tracker = std::make_unique<ContactTracker2D>(_runtime, _collisions);
    _world->SetContactListener(_tracker.get());
    _world->SetContactFilter(_tracker.get());
}

Physics2DWorld::~Physics2DWorld()
{
    // The Box2D world goes with its bodies; components are past their lives by now.
    for (const auto& record : _bodies) {
        record->component->_record = nullptr;
        record->component->_world = nullptr;
    }
    for (Collider2D* collider : _colliders) {
        collider->_fixtures.clear();
        collider->_box2dBody = nullptr;
        collider->_world = nullptr;
    }
    _world->SetContactListener(nullptr);
    _world->SetContactFilter(nullptr);
}

// ---- layers and pairs ----------------------------------------------------------------------

void Physics2DWorld::ApplySettings(const PhysicsSettings& settings)
{
    SetGravity(settings.Gravity2D());
    SetCollisions(settings.Collisions2D());
}

void Physics2DWorld::SetCollisions(const LayerMatrix& matrix)
{
    if (matrix == _collisions) return;
    _collisions = matrix;
    RefilterAll();
}

void Physics2DWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    if (_collisions.Collides(layerA, layerB) == collide) return;
    _collisions.Set(layerA, layerB, collide);
    RefilterAll();
}

void Physics2DWorld::RefilterAll()
{
    for (Collider2D* collider : _colliders) {
        for (b2Fixture* fixture : collider->_fixtures) fixture->Refilter();
        if (collider->_box2dBody != nullptr && collider->_box2dBody->GetType() != b2_staticBody) {
            collider->_box2dBody->SetAwake(true);
        }
    }
}

void Physics2DWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore)
{
    if (&a == &b || _tracker->IsIgnored(a, b) == ignore) return;
    _tracker->SetIgnored(a, b, ignore);
    // Touching contacts of the pair end at the next step; un-ignored ones may begin then.
    for (Collider2D* c : {&a, &b}) {
        for (b2Fixture* fixture : c->_fixtures) fixture->Refilter();
        if (c->_box2dBody != nullptr && c->_box2dBody->GetType() != b2_staticBody) c->_box2dBody->SetAwake(true);
    }
}

bool Physics2DWorld::IsIgnoringCollision(const Collider2D& a, const Collider2D& b) const
{
    return _tracker->IsIgnored(a, b);
}

Vector2 Physics2DWorld::Gravity() const
{
    return FromB2(_world->GetGravity());
}

void Physics2DWorld::SetGravity(Vector2 gravity)
{
    _world->SetGravity(ToB2(gravity));
}

int Physics2DWorld::TouchingPairCount() const
{
    return _tracker->TouchingPairCount();
}

void Physics2DWorld::OnComponentDestroyed(Component& component)
{
    switch (_kinds.Of(component)) {
    case 1: {
        auto& collider = static_cast<Collider2D&>(component);
        RemoveCollider(collider);
        _tracker->ForgetIgnores(collider);
        break;
    }
    case 2:
        RemoveBody(static_cast<RigidBody2D&>(component));
        break;
    default:
        break;
    }
}

}  // namespace engine
