// Physics3DWorld: ray casts.

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// The closest hit on a collider of the masked layers (each collider's own layer).
class MaskedClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    // The mask becomes unsigned so that shifting a mask with bit 31 set brings in zeros.
    MaskedClosestRay(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), _mask(static_cast<std::uint32_t>(layerMask))
    {}

    // Replaces Bullet's group and mask test, so collision filtering does not hide a body from
    // rays. Objects without a record, such as ragdoll anchors, are skipped.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object->getUserPointer() != nullptr;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const auto* record = static_cast<const Body3D*>(result.m_collisionObject->getUserPointer());
        // For a compound shape Bullet passes the child's index as the triangle index.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        if (record == nullptr || child < 0 || child >= static_cast<int>(record->childColliders.size()))
            return m_closestHitFraction;
        Collider3D* collider = record->childColliders[static_cast<std::size_t>(child)];
        // Returning the unchanged fraction ignores this collider and lets the ray go on to
        // whatever lies behind it.
        if ((_mask >> collider->Owner().Layer() & 1u) == 0) return m_closestHitFraction;
        // Bullet reports hits no farther than the closest so far, so the last collider stored
        // belongs to the final hit.
        hitCollider = collider;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    Collider3D* hitCollider = nullptr;

private:
    std::uint32_t _mask;
};

}  // namespace

bool Physics3DWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit3D* hit)
{
    // Pending shape changes are applied first, so the ray meets current shapes and child indices
    // match childColliders.
    FlushShapes();
    if (hit != nullptr) *hit = RaycastHit3D();
    // An infinite distance would give an end point Bullet cannot compute with, so the ray is cut
    // at 100000 units.
    const float length = std::min(maxDistance, 1e5f);
    // The negated comparison rejects a NaN distance along with zero and negative ones.
    if (ray.direction == Vector3::Zero() || !(length > 0)) return false;
    const btVector3 from = bullet::ToBt(ray.origin);
    const btVector3 to = bullet::ToBt(ray.origin + ray.direction * length);
    MaskedClosestRay callback(from, to, layerMask);
    _world->rayTest(from, to, callback);
    // Parked records are outside Bullet's broadphase; the ray meets them one by one.
    const std::uint32_t mask = static_cast<std::uint32_t>(layerMask);
    btTransform rayFrom = btTransform::getIdentity();
    btTransform rayTo = btTransform::getIdentity();
    rayFrom.setOrigin(from);
    rayTo.setOrigin(to);
    for (const auto& record : _records) {
        if (!record->parked) continue;
        // Skips the pose update for records with no collider on the mask; the callback still
        // checks the layer of the child that is hit.
        const bool masked = std::any_of(record->childColliders.begin(), record->childColliders.end(),
                                        [mask](const Collider3D* c) { return (mask >> c->Owner().Layer() & 1u) != 0; });
        if (!masked) continue;
        Freshen(*record);
        btCollisionObject& object = *record->object;
        // Sharing the callback carries the closest fraction over: after a hit at 0.3, a parked
        // body counts only if it is nearer.
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, &object, object.getCollisionShape(), object.getWorldTransform(),
                                        callback);
    }
    if (!callback.hasHit() || callback.hitCollider == nullptr) return false;
    if (hit != nullptr) {
        hit->collider = callback.hitCollider;
        hit->rigidbody = callback.hitCollider->AttachedRigidbody();
        hit->point = bullet::FromBt(callback.m_hitPointWorld);
        hit->normal = bullet::FromBt(callback.m_hitNormalWorld.normalized());
        // The fraction runs along the shortened ray: 0.25 of a length of 40 is 10. This is a world
        // distance for a direction of unit length.
        hit->distance = callback.m_closestHitFraction * length;
    }
    return true;
}

}  // namespace engine
