/*
 * Each frame turns the model along the walker's direction, feeds the smoothed body speed to the
 * animator and eases the attack layer towards its target weight. Other code starts an attack with
 * StartPlayAttack; the clip then calls OnAttack and FinishAttack, which pass the moments on as
 * events. The hit flash runs beside this as a tween, with one flag blocking a new flash until the
 * old one and its pause are over.
 */
#include "actors/HumanoidAnimationController.h"

#include "actors/ICharacterMovement.h"
#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

#include <cstring>

namespace {
// Compares raw bytes without tolerance. 0.0 and -0.0 count as different, which costs no more than
// one needless turn.
template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// How fast the smoothed speed and the attack-layer weight follow their targets, per second.
constexpr float kSmoothing = 10.0f;
// The hit flash: to the flash colour and back twice as fast as this, then a pause.
constexpr float kFlashHalfSeconds = 0.1f;
constexpr float kFlashPauseSeconds = 1.0f;
// The speed parameter is the body speed times this.
constexpr float kSpeedFactor = 3.0f;
}  // namespace

void HumanoidAnimationController::Reflect(engine::Fields& f)
{
    f("_body", _body)("_view", _view)("_hitParent", _hitParent)("_hitParticle", _hitParticle)("_renderer", _renderer);
    f("_blackColor", _blackColor);
    // The clip events reach these methods through the strings, so the strings must match the names
    // used in the clips.
    f.Method("OnAttack", [this] { OnAttack(); });
    f.Method("FinishAttack", [this] { FinishAttack(); });
}

void HumanoidAnimationController::OnCreate()
{
    if (auto* renderer = _renderer.Get()) {
        // Taken once, before any flash, so that GetHit has the true colour to start from and
        // return to.
        _initialColor = renderer->OwnMaterial().Color();
    }
    _enemyMovement = engine::Ref<ICharacterMovement>(Owner().FindInParents<ICharacterMovement>());
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    _attackLayer = FindAttackLayer();
}

int HumanoidAnimationController::FindAttackLayer() const
{
    const engine::Animator* animator = _animator.Get();
    return animator != nullptr ? animator->GetLayerIndex(AttackLayerName) : -1;
}

void HumanoidAnimationController::OnFrame()
{
    TurnView();
    _speed = CalculateSpeed();
    engine::Animator* animator = _animator.Get();
    if (animator != nullptr) {
        static const int speedId = engine::Animator::Hash(SpeedParameter);
        animator->SetFloat(speedId, _speed);
    }
    // Moves a share of the remaining gap each frame. At 60 frames per second the share is 10/60,
    // so a weight going from 0 to 1 reads 0.17, then 0.31. From 0.1 s per frame upwards the clamp
    // makes the share 1, which lands on the target instead of overshooting it.
    _attackLayerWeightCurrent += (_attackLayerWeight - _attackLayerWeightCurrent) *
                                 engine::Math::Clamp01(kSmoothing * engine::Time::DeltaTime());
    if (animator != nullptr) {
        // Tries again each frame while the layer has not been found, since -1 is no usable index.
        if (_attackLayer < 0) {
            _attackLayer = FindAttackLayer();
        }
        if (_attackLayer >= 0) {
            animator->SetLayerWeight(_attackLayer, _attackLayerWeightCurrent);
        }
    }
}

void HumanoidAnimationController::TurnView()
{
    const ICharacterMovement* walker = _enemyMovement.Get();
    // Without a direction the view keeps its last facing, so a character that stops does not flip.
    if (walker == nullptr || !walker->HasDirection()) {
        return;
    }
    // A segment straight up or down has x = 0 and also leaves the facing alone.
    const float d = walker->Direction().x;
    if (d > 0) {
        SetViewAngles(0, 0, 0);
    } else if (d < 0) {
        SetViewAngles(0, 180, 0);
    }
}

void HumanoidAnimationController::SetViewAngles(float x, float y, float z)
{
    auto* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    engine::Transform& t = view->GetTransform();
    const engine::Vector3 angles(x, y, z);
    // Turning the view to where it already faces (every frame of a walk) would only mark
    // it and the bones below it as moved.
    if (_viewTurned && SameBits(angles, _viewAngles) && SameBits(t.LocalRotation(), _viewRotation)) {
        return;
    }
    t.SetLocalEulerAngles(angles);
    _viewTurned = true;
    _viewAngles = angles;
    // Read back from the transform, so the next call can tell whether something else has rotated
    // the view since and must then turn it again.
    _viewRotation = t.LocalRotation();
}

float HumanoidAnimationController::CalculateSpeed()
{
    float v = 0;
    if (const engine::RigidBody2D* body = _body.Get(); body != nullptr && !body->IsKinematic()) {
        v = body->Velocity().Magnitude();
    }
    // Each call advances the smoothing, so a second call in the same frame would make the speed
    // follow faster. A body moving steadily at 2 ends up reported as 6.
    _previousSpeed += (v - _previousSpeed) * engine::Math::Clamp01(kSmoothing * engine::Time::DeltaTime());
    return _previousSpeed * kSpeedFactor;
}

void HumanoidAnimationController::PlayDancing()
{
    SetTrigger(DancingParameter);
}

void HumanoidAnimationController::PlayDeath()
{
    SetTrigger(DeathParameter);
}

void HumanoidAnimationController::PlayIdle()
{
    SetTrigger(MovingParameter);
}

void HumanoidAnimationController::PlayAnimation(int animationId)
{
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger(animationId);
    }
}

void HumanoidAnimationController::SetTrigger(std::string_view name)
{
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger(name);
    }
}

void HumanoidAnimationController::StartPlayAttack()
{
    // Sets only the target; OnFrame blends the layer in over the following frames.
    _attackLayerWeight = 1;
    if (auto* animator = _animator.Get()) {
        animator->SetBool(AttackParameter, true);
    }
}

void HumanoidAnimationController::OnAttack()
{
    // The particles are placed and started before the listeners act on the hit.
    RestartHitParticle();
    AttackEvent.Raise();
}

void HumanoidAnimationController::FinishAttack()
{
    _attackLayerWeight = 0;
    if (auto* animator = _animator.Get()) {
        animator->SetBool(AttackParameter, false);
    }
    FinishAttackEvent.Raise();
}

void HumanoidAnimationController::PlayHappy()
{
    // With OnFrame stopped, TurnView cannot swing the view back to 0 or 180 degrees.
    SetEnabled(false);
    SetViewAngles(0, 90, 0);
    _attackLayerWeight = 0;
    SetTrigger(HappyParameter);
}

void HumanoidAnimationController::Reset()
{
    _attackLayerWeight = 0;
    // Clearing the current weight as well as the target makes the attack pose vanish at once
    // instead of fading out.
    _attackLayerWeightCurrent = 0;
    if (auto* animator = _animator.Get()) {
        animator->ResetToDefault();
    }
    ResetEvent.Raise();
}

void HumanoidAnimationController::GetHit()
{
    // Hits during a flash or its pause are dropped, not queued.
    if (_isHit) {
        return;
    }
    _isHit = true;
    engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) {
        // Without a renderer there is nothing to colour, but the flag is still held for 2 × 0.1 +
        // 1 = 1.2 s, so IsHit keeps the same timing.
        _seq = engine::Tweens::NewSequence()
                   .AppendInterval(2 * kFlashHalfSeconds + kFlashPauseSeconds)
                   .OnComplete([this] { _isHit = false; })
                   .SetTarget(*this);
        return;
    }
    engine::Material& material = renderer->OwnMaterial();
    material.SetColor(_initialColor);
    engine::Ref<engine::Renderer> target(renderer);
    // The getter and setter hold a reference and test it on each use, because the renderer can be
    // destroyed while the tween is running.
    auto flash = engine::Tweens::To<engine::Color>(
                     [target] { return target ? target->OwnMaterial().Color() : engine::Color::White(); },
                     [target](engine::Color c) {
                         if (target) target->OwnMaterial().SetColor(c);
                     },
                     _blackColor, kFlashHalfSeconds)
                     .SetEase(engine::Ease::InSine)
                     .SetLoops(2, engine::LoopType::Yoyo)
                     .SetTarget(*renderer);
    _seq = engine::Tweens::NewSequence()
               .Append(flash)
               .AppendInterval(kFlashPauseSeconds)
               .OnComplete([this] { _isHit = false; })
               .SetTarget(*this);
}

void HumanoidAnimationController::RestartHitParticle()
{
    engine::ParticleEmitter* particle = _hitParticle.Get();
    if (particle == nullptr) {
        return;
    }
    // Without a hit parent the particles play where the emitter already is.
    if (const engine::SceneObject* hitParent = _hitParent.Get()) {
        particle->GetTransform().SetPosition(hitParent->GetTransform().Position());
    }
    particle->Restart();
}
