#pragma once
// HumanoidAnimationController: drives a character model's animator — the speed
// parameter, facing left or right along the path, the attack layer, the hit flash — and
// relays the attack clip's events (OnAttack at the hit, FinishAttack at the end).
// It sits on the model object beside its Animator; the walker is found above it.
//
// Authored fields: "_body" (the character's 2D body), "_view" (the object turned to face
// left or right), "_hitParent" (where the hit particles appear), "_hitParticle",
// "_renderer" (its material flashes on a hit), "_blackColor" (flash colour).

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string_view>

namespace engine {
class Animator;
class ParticleEmitter;
class Renderer;
class RigidBody2D;
class SceneObject;
}  // namespace engine

class ICharacterMovement;

class HumanoidAnimationController : public engine::Component {
public:
    // The attack clip reached its hit moment.
    engine::Event<> AttackEvent;
    // The attack clip ended.
    engine::Event<> FinishAttackEvent;
    // The animation was reset to its default state.
    engine::Event<> ResetEvent;

    // Animation parameter and layer names.
    static constexpr std::string_view DancingParameter = "Dancing";
    static constexpr std::string_view DeathParameter = "Death";
    static constexpr std::string_view MovingParameter = "Moving";
    static constexpr std::string_view SpeedParameter = "Speed";
    static constexpr std::string_view HappyParameter = "Happy";
    static constexpr std::string_view AttackParameter = "Attack";
    static constexpr std::string_view AttackLayerName = "Attack";

    // The authored fields, and the clip-event methods OnAttack and FinishAttack.
    void Reflect(engine::Fields& f) override;
    // Remembers the material colour, finds the walker and animator, the attack layer.
    void OnCreate() override;
    // Facing, speed parameter and attack-layer weight.
    void OnFrame() override;

    // Set the triggers "Dancing", "Death" and "Moving".
    void PlayDancing();
    void PlayDeath();
    void PlayIdle();
    // Sets the trigger with this parameter hash.
    void PlayAnimation(int animationId);
    // Attack layer towards full weight, "Attack" on. Called by the tower attacker.
    void StartPlayAttack();
    // Clip event at the attack's hit moment: hit particles, AttackEvent.
    void OnAttack();
    // Clip event at the attack's end: layer towards 0, "Attack" off, FinishAttackEvent.
    void FinishAttack();
    // The level was lost: stops updating, faces the camera, plays "Happy".
    void PlayHappy();
    // Attack weights 0, animator back to defaults, ResetEvent.
    void Reset();
    // A short flash to the black colour and back (once per 1.2 s at most).
    void GetHit();

    // The smoothed body speed × 3 (0 while the body is kinematic); updates the smoothing.
    float CalculateSpeed();

    // The last speed parameter; the attack layer's target and current weight; a hit
    // flash is running.
    float Speed() const { return _speed; }
    float AttackLayerWeight() const { return _attackLayerWeight; }
    float AttackLayerWeightCurrent() const { return _attackLayerWeightCurrent; }
    bool IsHit() const { return _isHit; }

private:
    void TurnView();
    int FindAttackLayer() const;
    void SetTrigger(std::string_view name);
    void RestartHitParticle();
    void SetViewAngles(float x, float y, float z);

    engine::Ref<engine::RigidBody2D> _body;
    engine::Ref<engine::SceneObject> _view;
    // The angles the view was last turned to and the rotation that gave it.
    bool _viewTurned = false;
    engine::Vector3 _viewAngles;
    engine::Quaternion _viewRotation;
    engine::Ref<engine::SceneObject> _hitParent;
    engine::Ref<engine::ParticleEmitter> _hitParticle;
    engine::Ref<engine::Renderer> _renderer;
    float _speed = 0;
    engine::Color _blackColor = engine::Color::Black();
    engine::Ref<ICharacterMovement> _enemyMovement;
    engine::Ref<engine::Animator> _animator;
    float _previousSpeed = 0;
    float _attackLayerWeight = 0;
    float _attackLayerWeightCurrent = 0;
    int _attackLayer = -1;
    bool _isHit = false;
    engine::Color _initialColor = engine::Color::White();
    engine::Tween _seq;
};
