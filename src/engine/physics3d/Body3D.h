#pragma once
// Body3D: one Bullet collision object of the Physics3DWorld (internal to the 3D physics):
// the body of a RigidBody3D, or the static body of a collider without one. It holds the
// compound shape of the colliders that belong to it.

#include "engine/core/Vector3.h"
#include "engine/scene/TransformSync.h"

#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider3D;
class RigidBody3D;
class SceneObject;

struct Body3D {
    Body3D();
    ~Body3D();

    RigidBody3D* body = nullptr;  // nullptr: the static body of `colliders[0]`
    SceneObject* owner = nullptr;
    std::unique_ptr<btCompoundShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btRigidBody> object;
    std::vector<Collider3D*> colliders;  // every collider that belongs to it
    std::vector<Collider3D*> childColliders;  // the collider of each compound child, in order
    Vector3 centerOfMass;  // in the owner's frame (rotation only, no scale)
    int layer = 0;
    bool inWorld = false;
    // In the world but kept out of Bullet: a kinematic body or static collider whose layer
    // touches no dynamic body's layer can meet nothing, so the broadphase never sees it
    // (ray casts still do, see Physics3DWorld::Raycast).
    bool parked = false;
    // Parked records are not posed at each step: their object may have moved since
    // (Physics3DWorld::Freshen brings the pose up to date before anything reads it).
    bool poseStale = false;
    int dynamicLayer = -1;  // the layer a dynamic body in the world is counted on, else -1
    bool shapeDirty = true;
    int depth = 0;
    TransformSync sync;
    bool needsWrite = false;  // only a parent moved: the transform is put back after the step
};

}  // namespace engine
