/*
 * Forwards static calls to the physics world of the current runtime. The world is looked up again
 * on each call, so nothing here holds on to a world when the current runtime changes.
 */
#include "engine/physics3d/Physics3D.h"

#include "engine/physics3d/Physics3DWorld.h"
#include "engine/scene/Runtime.h"

namespace engine {

Physics3DWorld& Physics3D::World()
{
    return Runtime::Current().GetSystem<Physics3DWorld>();
}

bool Physics3D::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit3D* hit)
{
    return World().Raycast(ray, maxDistance, layerMask, hit);
}

void Physics3D::IgnoreCollision(Collider3D& a, Collider3D& b, bool ignore)
{
    World().IgnoreCollision(a, b, ignore);
}

bool Physics3D::GetIgnoreCollision(const Collider3D& a, const Collider3D& b)
{
    return World().IsIgnoringCollision(a, b);
}

void Physics3D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    // The layer matrix stores which pairs collide, so the flag is inverted here and again when
    // read back: ignore = true is stored as false.
    World().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics3D::GetIgnoreLayerCollision(int layerA, int layerB)
{
    return !World().Collisions().Collides(layerA, layerB);
}

Vector3 Physics3D::Gravity()
{
    return World().Gravity();
}

void Physics3D::SetGravity(Vector3 gravity)
{
    World().SetGravity(gravity);
}

}  // namespace engine
