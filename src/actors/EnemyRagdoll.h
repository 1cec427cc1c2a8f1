#pragma once
// EnemyRagdoll: switches a character's model between animation (bones kinematic,
// following the animator) and a loose ragdoll (bones simulated), and makes the limbs
// flail while the finger holds the character.
//
// Authored fields: "_enemy", "_animator", "_animController", "_characterBodies" (the
// bone bodies in a fixed order), "_limbs" (only its length counts: that many bones of
// "_characterBodies", from the first, flail while held), "_upRightStabilizers" (enabled
// while held).

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Animator;
class RigidBody3D;
}  // namespace engine

class Enemy;
class HumanoidAnimationController;
class RigidbodyRotationStabilizer;

class EnemyRagdoll : public engine::Component {
public:
    // The authored fields (see the header comment).
    void Reflect(engine::Fields& f) override;
    // Records each bone's local pose and listens for the character's death.
    void OnCreate() override;

    // Sets the layer of every bone's scene object.
    void SetLayer(int newLayer);
    // Animation off; every bone simulated, at rest.
    void EnableRagdoll();
    // Every bone kinematic at its recorded pose; animation on and reset.
    void DisableRagdoll();
    // A hold begins: stabilizers on, the flailing starts from zero strength.
    void OnDragStart();
    // Each physics step of a hold: the limbs flail (velocity changes added to the bones'
    // own motion).
    void OnDrag();
    // The hold ended: stabilizers off.
    void OnDragEnd();
    // Death: bones to the TransparentFX layer, animation back on (the death clip plays).
    void OnKilled(Enemy* thisEnemy);

    // The bones are loose (EnableRagdoll ran and no DisableRagdoll since).
    bool IsRagdollEnabled() const { return _ragdollEnabled; }
    // The bone bodies, in authored order.
    const std::vector<engine::Ref<engine::RigidBody3D>>& Bodies() const { return _characterBodies; }

private:
    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<HumanoidAnimationController> _animController;
    std::vector<engine::Ref<engine::RigidBody3D>> _characterBodies;
    std::vector<engine::Ref<engine::RigidBody3D>> _limbs;
    std::vector<engine::Ref<RigidbodyRotationStabilizer>> _upRightStabilizers;
    std::vector<engine::Vector3> _transformPositions;
    std::vector<engine::Quaternion> _transformRotations;
    float _dragStartDuration = 0;
    bool _ragdollEnabled = false;
};
