/*
 * Connects a collider component to the physics world: enabling adds it, disabling removes it, and
 * property changes are passed on while it is there. Outside the world `_world` is null and the
 * setters only store their value. A shape change rebuilds the fixtures, a trigger change removes
 * and adds the collider again, and a material change is applied without either.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/physics2d/Physics2DWorld.h"
#include "engine/scene/Runtime.h"

#include <box2d/b2_fixture.h>

namespace engine {

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::Reflect(Fields& f)
{
    f("_isTrigger", _isTrigger)("_offset", _offset)("_material", _material);
}

void Collider2D::OnEnable()
{
    GetRuntime().GetSystem<Physics2DWorld>().AddCollider(*this);
}

void Collider2D::OnDisable()
{
    if (_world != nullptr) _world->RemoveCollider(*this);
}

void Collider2D::SetTrigger(bool trigger)
{
    // Setting the same value again must not end the contacts.
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (_world != nullptr) {
        // Contacts turn into overlaps (or back): end them and start afresh.
        Physics2DWorld* world = _world;
        world->RemoveCollider(*this);
        world->AddCollider(*this);
    }
}

void Collider2D::SetOffset(Vector2 offset)
{
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D* material)
{
    _material = Ref<PhysicsMaterial2D>(material);
    if (_world != nullptr) _world->ApplyMaterial(*this);
}

float Collider2D::Friction() const
{
    const PhysicsMaterial2D* m = _material.Get();
    return m != nullptr ? m->Friction() : PhysicsMaterial2D::kDefaultFriction;
}

float Collider2D::Bounciness() const
{
    const PhysicsMaterial2D* m = _material.Get();
    return m != nullptr ? m->Bounciness() : PhysicsMaterial2D::kDefaultBounciness;
}

bool Collider2D::OverlapPoint(Vector2 point) const
{
    // A collider can have several fixtures (a capsule has three), so one hit is enough; without
    // fixtures the answer is false.
    for (const b2Fixture* fixture : _fixtures) {
        if (fixture->TestPoint(b2Vec2(point.x, point.y))) return true;
    }
    return false;
}

void Collider2D::ShapeChanged()
{
    if (_world != nullptr) _world->RebuildCollider(*this);
}

}  // namespace engine
