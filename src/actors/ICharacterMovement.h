#pragma once
// ICharacterMovement: what every walker of a character (enemies and friendly characters)
// offers to the rest of the game — the tower attacker, the collision rules between
// characters, the animation controller and the turret projectiles.

#include "engine/core/Vector3.h"

namespace engine {
class SceneObject;
}

class EnemyRagdoll;

class ICharacterMovement {
public:
    virtual ~ICharacterMovement() = default;

    // The character's scene object (the one carrying the walker and its 2D body).
    virtual engine::SceneObject& GameObject() const = 0;
    // The character's ragdoll, or nullptr when it has none.
    virtual EnemyRagdoll* Ragdoll() const = 0;
    // Unit direction of the path segment being walked (z = 0); zero when not walking.
    virtual engine::Vector3 Direction() const = 0;
    // True while the walker follows its path.
    virtual bool HasDirection() const = 0;
    // Takes the character off its path: ragdoll loose, normal gravity, no locomotion.
    virtual void Detach() = 0;
    // Stops the walker for good and freezes its body (used when a level is lost).
    virtual void Reset() = 0;
    // Hands damage to the character (its Enemy decides what it costs).
    virtual void GetDamage(int damageHP) = 0;
};
