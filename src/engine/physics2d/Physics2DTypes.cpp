/*
 * Hands the type registry six concrete component classes under string names, and the asset system
 * two loaders that build objects from a source's JSON.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterPhysics2DTypes()
{
    // The name is a literal, not derived from the class, so renaming the class leaves the
    // registered name as it was.
    TypeRegistry::Register<RigidBody2D>("RigidBody2D");
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D");
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D");
    TypeRegistry::Register<CapsuleCollider2D>("CapsuleCollider2D");
    TypeRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    TypeRegistry::Register<EdgeCollider2D>("EdgeCollider2D");
    // The JSON is read inside the lambda, when the loader is called; FromJson also gets the
    // source's path.
    Assets::RegisterLoader<PhysicsMaterial2D>(
        [](AssetSource& source) { return PhysicsMaterial2D::FromJson(source.ReadJson(), source.path); });
    // Physics2DWorld::ApplySettings takes its gravity and layer matrix from this type.
    Assets::RegisterLoader<PhysicsSettings>(
        [](AssetSource& source) { return PhysicsSettings::FromJson(source.ReadJson(), source.path); });
}

}  // namespace engine
