/*
 * Moves a model's bones between animated and simulated states and shakes some of them during a
 * hold. Each bone's local pose is recorded once at creation and serves twice: as the pose to
 * restore when the ragdoll ends, and as the phase that puts the limbs out of step. A hold runs
 * OnDragStart, then OnDrag per step, then OnDragEnd; none of these loosens the bones, which is
 * left to EnableRagdoll.
 */
#include "actors/EnemyRagdoll.h"

#include "actors/Enemy.h"
#include "actors/HumanoidAnimationController.h"
#include "common/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "toolkit/RigidbodyRotationStabilizer.h"

#include <algorithm>
#include <cmath>

namespace {
// The flailing: strength × sin((time + phase) × frequency), reaching full strength over
// the first second of a hold.
constexpr float kFlailStrength = 5.0f;
// Radians per second, so one full swing takes 2π / 15, about 0.42 s.
constexpr float kFlailFrequency = 15.0f;
constexpr float kFlailRampSeconds = 1.0f;
}  // namespace

void EnemyRagdoll::Reflect(engine::Fields& f)
{
    f("_enemy", _enemy)("_animator", _animator)("_animController", _animController);
    f("_characterBodies", _characterBodies)("_limbs", _limbs)("_upRightStabilizers", _upRightStabilizers);
}

void EnemyRagdoll::OnCreate()
{
    _transformPositions.clear();
    _transformRotations.clear();
    for (const auto& bone : _characterBodies) {
        if (bone) {
            _transformPositions.push_back(bone->GetTransform().LocalPosition());
            _transformRotations.push_back(bone->GetTransform().LocalRotation());
        } else {
            // An empty reference still gets an entry, so that index i means the same bone here and
            // in _characterBodies.
            _transformPositions.push_back(engine::Vector3::Zero());
            _transformRotations.push_back(engine::Quaternion::Identity());
        }
    }
    if (Enemy* enemy = _enemy.Get()) {
        enemy->KilledEvent.Subscribe(this, &EnemyRagdoll::OnKilled);
    }
}

void EnemyRagdoll::SetLayer(int newLayer)
{
    for (const auto& bone : _characterBodies) {
        if (bone) {
            bone->Owner().SetLayer(newLayer);
        }
    }
}

void EnemyRagdoll::EnableRagdoll()
{
    if (auto* animator = _animator.Get()) {
        animator->SetEnabled(false);
    }
    for (const auto& bone : _characterBodies) {
        if (bone) {
            bone->SetKinematic(false);
            bone->SetVelocity(engine::Vector3::Zero());
            bone->SetAngularVelocity(engine::Vector3::Zero());
        }
    }
    _ragdollEnabled = true;
}

// Looks up the recorded poses by bone index, so OnCreate must have run and _characterBodies must
// not have grown since. The animator is enabled only once the bones are kinematic and back in
// place.
void EnemyRagdoll::DisableRagdoll()
{
    for (std::size_t i = 0; i < _characterBodies.size(); ++i) {
        engine::RigidBody3D* bone = _characterBodies[i].Get();
        if (bone == nullptr) {
            continue;
        }
        bone->SetKinematic(true);
        engine::Transform& transform = bone->GetTransform();
        transform.SetLocalPosition(_transformPositions[i]);
        transform.SetLocalRotation(_transformRotations[i]);
    }
    if (auto* animator = _animator.Get()) {
        animator->SetEnabled(true);
    }
    if (auto* animation = _animController.Get()) {
        animation->Reset();
    }
    _ragdollEnabled = false;
}

void EnemyRagdoll::OnDragStart()
{
    _dragStartDuration = 0;
    for (const auto& stabilizer : _upRightStabilizers) {
        if (stabilizer) {
            stabilizer->SetEnabled(true);
        }
    }
}

void EnemyRagdoll::OnDrag()
{
    _dragStartDuration += engine::Time::DeltaTime();
    const float ramp = engine::Math::Clamp(_dragStartDuration / kFlailRampSeconds, 0.0f, 1.0f);
    const float time = engine::Time::TimeSinceStart();
    // _limbs may be longer than the list of bodies; the smaller size keeps the index in range.
    const std::size_t count = std::min(_limbs.size(), _characterBodies.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::RigidBody3D* bone = _characterBodies[i].Get();
        if (bone == nullptr) {
            continue;
        }
        const engine::Vector3 p = _transformPositions[i];
        // Half a second into a hold the ramp is 0.5, so w swings between -2.5 and 2.5. Using the
        // recorded position, not the current one, keeps a bone's phase fixed; bones whose
        // coordinate sums differ by 0.1 swing 1.5 radians apart.
        const float w = ramp * kFlailStrength * std::sin((time + p.x + p.y + p.z) * kFlailFrequency);
        const engine::Transform& transform = bone->GetTransform();
        bone->AddForce(transform.Forward() * w, engine::ForceMode::VelocityChange);
        bone->AddTorque(transform.Right() * w, engine::ForceMode::VelocityChange);
    }
}

void EnemyRagdoll::OnDragEnd()
{
    for (const auto& stabilizer : _upRightStabilizers) {
        if (stabilizer) {
            stabilizer->SetEnabled(false);
        }
    }
}

// DisableRagdoll does not test the ragdoll flag, so the bones return to the recorded pose even if
// the character dies while animated.
void EnemyRagdoll::OnKilled(Enemy* thisEnemy)
{
    SetLayer(Layers::TransparentFX);
    DisableRagdoll();
}
