/*
 * Ties each concrete 3D physics component class to a name in TypeRegistry, here equal to the class
 * name. Collider3D has no entry: its MakeShape and Volume are pure virtual, so no plain Collider3D
 * can be made.
 */
#include "engine/physics3d/Physics3DTypes.h"

#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/CapsuleCollider3D.h"
#include "engine/physics3d/CharacterJoint3D.h"
#include "engine/physics3d/RagdollAnchor.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterPhysics3DTypes()
{
    TypeRegistry::Register<RigidBody3D>("RigidBody3D");
    TypeRegistry::Register<BoxCollider3D>("BoxCollider3D");
    TypeRegistry::Register<SphereCollider3D>("SphereCollider3D");
    TypeRegistry::Register<CapsuleCollider3D>("CapsuleCollider3D");
    TypeRegistry::Register<CharacterJoint3D>("CharacterJoint3D");
    TypeRegistry::Register<RagdollAnchor>("RagdollAnchor");
}

}  // namespace engine
