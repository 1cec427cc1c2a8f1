#pragma once
// Physics3D: queries and settings of the current runtime's 3D physics world.

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {

class Collider3D;
class Physics3DWorld;
class RigidBody3D;

struct RaycastHit3D {
    Collider3D* collider = nullptr;
    RigidBody3D* rigidbody = nullptr;  // the collider's body, or nullptr for a static collider
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

class Physics3D {
public:
    // Casts the ray up to maxDistance against colliders on the masked layers (bit n =
    // layer n, tested on each collider's own object); true on a hit, filling `hit` if given.
    static bool Raycast(const Ray& ray, float maxDistance = Math::Infinity, int layerMask = kDefaultRaycastLayers,
                        RaycastHit3D* hit = nullptr);
    // Stops (or allows again) collisions between the bodies of two colliders.
    static void IgnoreCollision(Collider3D& a, Collider3D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider3D& a, const Collider3D& b);
    // Switches collisions between two layers off (or on again) in the 3D layer matrix.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The world's gravity, (0, -9.81, 0) unless physics.json sets another.
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    // The current runtime's world.
    static Physics3DWorld& World();
};

}  // namespace engine
