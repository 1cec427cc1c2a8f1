#pragma once
// Collider3D: the base of the 3D collider components (box, sphere, capsule). A collider
// is in the 3D world while it is enabled and its object active.
//
// It belongs to the nearest simulated RigidBody3D on its object or its parents; with none
// it is static on its own and follows its transform. Shapes are scaled by the object's
// scale when they are built. Filtering uses the layer of the body's object (the collider's
// own object for a static collider); ray casts test each collider's own layer. A trigger
// takes no part in collisions (a body whose colliders are all triggers collides with
// nothing) but is found by ray casts.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <memory>

class btCollisionShape;

namespace engine {

class Physics3DWorld;
class RigidBody3D;
struct Body3D;

class Collider3D : public Component {
public:
    // Colliders are made by the TypeRegistry or AddComponent.
    Collider3D();
    ~Collider3D() override;

    // Component hooks: the authored fields; the collider joins the world when enabled and
    // leaves it when disabled.
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // See the class comment; changing it rebuilds the body's shape before the next step.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // The shape's centre in the object's local space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);

    // The body this collider belongs to, or nullptr when it is static on its own.
    RigidBody3D* AttachedRigidbody() const;
    // In the 3D world now.
    bool IsSimulated() const { return _world != nullptr; }

    // A Bullet shape centred on the origin, scaled by `scale` (absolute world scale), or
    // nullptr (with an error line) when the size is not usable.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
    // Volume of the unscaled shape, weighting the centre of mass of a compound body.
    virtual float Volume() const = 0;

protected:
    // Call after changing a shape property: the body's shape is rebuilt before the next step.
    void ShapeChanged();

private:
    friend class Physics3DWorld;

    bool _isTrigger = false;
    Vector3 _center;

    Physics3DWorld* _world = nullptr;
    Body3D* _record = nullptr;  // the collision object carrying the shape
};

}  // namespace engine
