/*
 * Static front for the 2D physics world: each call looks up the current runtime's Physics2DWorld
 * and forwards to it, so nothing is cached here and a change of current runtime takes effect at
 * the next call. The layer calls speak of ignoring while the world's matrix speaks of colliding,
 * so they invert the flag on the way in and out.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/Physics2DWorld.h"
#include "engine/scene/Runtime.h"

namespace engine {

Physics2DWorld& Physics2D::World()
{
    return Runtime::Current().GetSystem<Physics2DWorld>();
}

int Physics2D::OverlapCircle(Vector2 center, float radius, Collider2D** results, int capacity, int layerMask)
{
    return World().OverlapCircle(center, radius, results, capacity, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask)
{
    std::vector<Collider2D*> all;
    World().OverlapCircleAll(center, radius, layerMask, all);
    return all;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask)
{
    return World().OverlapPoint(point, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask)
{
    RaycastHit2D hit;
    // The returned bool can be dropped: a miss leaves `hit` reset, with a null collider, so it
    // tests false.
    World().Raycast(origin, direction, distance, layerMask, hit);
    return hit;
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore)
{
    World().IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b)
{
    return World().IsIgnoringCollision(a, b);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    World().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB)
{
    return !World().Collisions().Collides(layerA, layerB);
}

Vector2 Physics2D::Gravity()
{
    return World().Gravity();
}

void Physics2D::SetGravity(Vector2 gravity)
{
    World().SetGravity(gravity);
}

}  // namespace engine
