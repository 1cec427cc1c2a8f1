#pragma once
// Contact2D: what a 2D contact callback (OnContactBegin / Stay / End) receives, seen from
// the side of the component that gets it.
//
// The pointers are valid for the duration of the callback; keep Refs, not these pointers,
// beyond it. Normals point from the other collider towards this one (a body standing on
// the ground gets a normal of about (0, 1)).

#include "engine/core/Vector2.h"

#include <array>

namespace engine {

class Collider2D;
class RigidBody2D;
class SceneObject;

struct ContactPoint2D {
    Vector2 point;  // world position of the contact point
    Vector2 normal;  // unit normal, from the other collider towards this one
    float separation = 0;  // negative when the shapes overlap
};

struct Contact2D {
    Collider2D* collider = nullptr;  // this side's collider
    Collider2D* otherCollider = nullptr;  // the collider touched
    RigidBody2D* rigidbody = nullptr;  // this side's body (nullptr for a static collider)
    RigidBody2D* otherRigidbody = nullptr;  // the other side's body (nullptr for a static collider)
    SceneObject* otherObject = nullptr;  // the scene object of otherCollider
    // The other body's velocity minus this body's velocity. For a begin: taken when the
    // contact began, before the solver resolved it; for stay and end: at the callback.
    Vector2 relativeVelocity;
    // Contact points of a touching contact (none for an end).
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    // The contact point at `index` in [0, contactCount); throws std::out_of_range otherwise.
    const ContactPoint2D& GetContact(int index) const;
};

}  // namespace engine
