#pragma once
// The joint records of the Physics3DWorld (internal to the 3D physics).

#include "engine/core/Ref.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics3d/Physics3DWorld.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

struct Physics3DWorld::JointLink {
    CharacterJoint3D* joint = nullptr;
    Body3D* own = nullptr;  // set while the constraint exists
    Body3D* connected = nullptr;  // nullptr: held to the world
    std::unique_ptr<btTypedConstraint> constraint;
};

struct Physics3DWorld::AnchorLink {
    RagdollAnchor* anchor = nullptr;
    Body3D* hips = nullptr;  // set while the constraint exists
    Ref<RigidBody2D> followed;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;  // the kinematic anchor
    std::unique_ptr<btTypedConstraint> constraint;
    btTransform jointInAnchor = btTransform::getIdentity();
    btTransform lastTarget = btTransform::getIdentity();  // where the followed body was at the last step
};

}  // namespace engine
