#pragma once
// Collider2D: the base of the 2D collider components (circle, box, capsule, polygon,
// edge). A collider is in the physics world while it is enabled and its object active.
//
// It attaches to the nearest simulated RigidBody2D on its object or its parents; with
// none it gets a static body of its own that follows its transform. A trigger reports
// overlaps (OnTriggerBegin / OnTriggerEnd) instead of colliding. The object's layer
// decides what it touches (the layer matrix); a layer change applies at the next step.
// Disabling or destroying a collider ends its contacts and overlaps, with end callbacks.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class Physics2DWorld;
class RigidBody2D;
class ShapeSink2D;
class Transform;

class Collider2D : public Component {
public:
    // Colliders are made by the TypeRegistry or AddComponent; the world owns no collider.
    Collider2D();
    ~Collider2D() override;

    // Component hooks: the authored fields; the collider joins the world when enabled and
    // leaves it (ending its contacts) when disabled.
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // A trigger overlaps instead of colliding; changing it ends the collider's contacts.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Shifts the shape in the object's local space.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);

    // The shared material (may be none: friction 0.4, bounciness 0). Changing it applies
    // at once, also to contacts already touching.
    PhysicsMaterial2D* SharedMaterial() const { return _material.Get(); }
    void SetSharedMaterial(PhysicsMaterial2D* material);
    // The material's values, or the defaults without one.
    float Friction() const;
    float Bounciness() const;

    // The body this collider belongs to, or nullptr when it is static on its own.
    RigidBody2D* AttachedRigidbody() const { return _attachedBody; }
    // In the physics world now.
    bool IsSimulated() const { return !_fixtures.empty() || _box2dBody != nullptr; }
    // Whether a world point lies inside the collider (false for edges and when not simulated).
    bool OverlapPoint(Vector2 point) const;

    // Lists the collider's shapes in the object's local space (offset applied).
    virtual void BuildShapes(ShapeSink2D& sink) const = 0;

protected:
    // Call after changing a shape property: the fixtures are rebuilt (contacts end and
    // begin again).
    void ShapeChanged();

private:
    friend class Physics2DWorld;
    friend class ContactTracker2D;

    bool _isTrigger = false;
    Vector2 _offset;
    Ref<PhysicsMaterial2D> _material;

    // World state.
    Physics2DWorld* _world = nullptr;
    RigidBody2D* _attachedBody = nullptr;
    b2Body* _box2dBody = nullptr;  // the body carrying the fixtures
    bool _ownsBox2dBody = false;  // a static body of its own
    std::vector<b2Fixture*> _fixtures;
    int _layer = 0;  // layer the fixtures were filtered with
    const Transform* _syncParent = nullptr;
    std::uint64_t _syncCount = 0;  // own static body: transform count last seen
    std::uint64_t _syncBodyOffset = 0;  // on a body's child: own count minus the body's
    int _trackedPairs = 0;  // pairs the contact tracker keeps for it
};

}  // namespace engine
