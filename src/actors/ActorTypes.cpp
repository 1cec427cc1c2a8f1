/*
 * Ties the component classes of this folder to text names in the engine's type registry, so that a
 * component can be looked up by name rather than by C++ type. One function makes all the
 * registrations, and it keeps no state of its own.
 */
#include "actors/ActorTypes.h"

#include "actors/BlueCharacterEnterTower.h"
#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/EnemyRagdoll.h"
#include "actors/EnemySpawner.h"
#include "actors/EnemyTargetManager.h"
#include "actors/EnemyTowerAttacker.h"
#include "actors/GroundedChecker.h"
#include "actors/HealthController.h"
#include "actors/HumanoidAnimationController.h"
#include "actors/Projectile.h"
#include "actors/Tower.h"
#include "actors/Turret.h"
#include "actors/TurtleControl.h"
#include "actors/TurtleEnemyKiller.h"
#include "engine/scene/TypeRegistry.h"

void RegisterActorTypes()
{
    using engine::TypeRegistry;
    // Each name is a string literal separate from the class, so renaming a class in C++ leaves its
    // registered name as it was. A new component needs its own line here, with its header included
    // above, because nothing in this function discovers classes by itself.
    TypeRegistry::Register<Enemy>("Enemy");
    TypeRegistry::Register<HealthController>("HealthController");
    TypeRegistry::Register<EnemyRagdoll>("EnemyRagdoll");
    TypeRegistry::Register<HumanoidAnimationController>("HumanoidAnimationController");
    TypeRegistry::Register<EnemySpawner>("EnemySpawner");
    TypeRegistry::Register<Tower>("Tower");
    TypeRegistry::Register<EnemyTargetManager>("EnemyTargetManager");
    TypeRegistry::Register<EnemyTowerAttacker>("EnemyTowerAttacker");
    TypeRegistry::Register<EnemyMovement>("EnemyMovement");
    TypeRegistry::Register<GroundedChecker>("GroundedChecker");
    TypeRegistry::Register<BlueCharacterMovement>("BlueCharacterMovement");
    TypeRegistry::Register<BlueCharacterEnterTower>("BlueCharacterEnterTower");
    TypeRegistry::Register<TurtleControl>("TurtleControl");
    TypeRegistry::Register<TurtleEnemyKiller>("TurtleEnemyKiller");
    TypeRegistry::Register<Turret>("Turret");
    TypeRegistry::Register<Projectile>("Projectile");
}
