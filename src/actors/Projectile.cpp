/*
 * Turns contact with an enemy into a hit, which needs both the tag and an EnemyMovement component;
 * other contacts change nothing.
 */
#include "actors/Projectile.h"

#include "actors/EnemyMovement.h"
#include "common/Tags.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

void Projectile::Reflect(engine::Fields& f)
{
    f("_damageHP", _damageHP);
}

void Projectile::OnContactBegin(const engine::Contact2D& contact)
{
    engine::SceneObject* other = contact.otherObject;
    if (other == nullptr || !other->CompareTag(Tags::Enemy)) {
        return;
    }
    EnemyMovement* movement = other->GetComponent<EnemyMovement>();
    if (movement == nullptr) {
        return;
    }
    // The enemy is off its path before the damage is handed over, and the shot is destroyed last.
    movement->DetachFromPath();
    movement->GetDamage(_damageHP);
    engine::Destroy(Owner());
}
