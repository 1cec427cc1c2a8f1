#pragma once
// Physics2D: queries and settings of the current runtime's 2D physics world.
//
// Queries see the bodies as the last physics step left them. Layer masks have bit n set
// for layer n (kAllLayers: every layer). Triggers are found like other colliders. Results
// come in collider creation order.

#include "engine/core/Vector2.h"
#include "engine/physics/LayerMatrix.h"

#include <vector>

namespace engine {

class Collider2D;
class RigidBody2D;
class Physics2DWorld;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    RigidBody2D* rigidbody = nullptr;  // the collider's body, or nullptr for a static collider
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance / the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // Colliders overlapping the circle on the masked layers: up to `capacity` of them go to
    // `results`; returns how many were stored.
    static int OverlapCircle(Vector2 center, float radius, Collider2D** results, int capacity,
                             int layerMask = kAllLayers);
    // As above, every one of them.
    static std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
    // The first collider containing the point (edges contain nothing), or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // The nearest collider along the ray within `distance`; the hit tests false if none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Math::Infinity,
                                int layerMask = kDefaultRaycastLayers);

    // Stops (or allows again) contacts between two colliders; touching contacts end at the
    // next step. Kept while both colliders exist.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
    // Switches contacts between two layers off (or on again) in the layer matrix.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The world's gravity, (0, -9.81) unless physics.json sets another.
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    // The current runtime's world.
    static Physics2DWorld& World();
};

}  // namespace engine
