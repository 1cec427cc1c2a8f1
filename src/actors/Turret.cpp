/*
 * Collects enemies that enter the trigger, turns the shooter towards the nearest one and fires
 * while it is on aim. The trigger callbacks maintain the target list, and OnFrame reads it through
 * NearestTarget, which first drops destroyed entries. Shoot plays the recoil, launches a
 * projectile and raises the shot signal. OnStart has to run before the first shot, since the
 * recoil is computed from the scales it stores.
 */
#include "actors/Turret.h"

#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "common/GameSignals.h"
#include "common/Tags.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kRecoilNoseScale = 1.1f;
constexpr float kRecoilNoseDuration = 0.15f;
constexpr float kRecoilWeaponSide = 0.8f;
constexpr float kRecoilWeaponDepth = 1.3f;
constexpr float kRecoilWeaponDuration = 0.1f;

// The angle in degrees between two rotations, read as 0 when they (nearly) agree.
float AngleBetween(engine::Quaternion a, engine::Quaternion b)
{
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    const float dot = std::fabs(engine::Quaternion::Dot(a, b));
    // This cut-off treats anything under about 0.16 degrees as equal.
    if (dot > 0.999999f) {
        return 0.0f;
    }
    return 2.0f * std::acos(std::min(dot, 1.0f)) * engine::Math::Rad2Deg;
}
}  // namespace

void Turret::Reflect(engine::Fields& f)
{
    f("_projectile", _projectile)("_shooter", _shooter)("_projectileSpawnPoint", _projectileSpawnPoint);
    f("_noseHead", _noseHead)("_weapon", _weapon);
    f("_speed", _speed)("_shootInterval", _shootInterval)("_shootSpeed", _shootSpeed);
}

void Turret::OnStart()
{
    if (const engine::SceneObject* nose = _noseHead.Get()) {
        _initialTurretNoseScale = nose->GetTransform().LocalScale();
    }
    if (const engine::SceneObject* weapon = _weapon.Get()) {
        _initialWeaponScale = weapon->GetTransform().LocalScale();
    }
}

bool Turret::IsTarget(const engine::SceneObject& object)
{
    // Friendly characters carry the "Enemy" tag too, but are never shot at.
    return object.GetComponent<BlueCharacterMovement>() == nullptr;
}

void Turret::OnTriggerBegin(engine::Collider2D& other)
{
    if (!other.CompareTag(Tags::Enemy)) {
        return;
    }
    engine::SceneObject& object = other.Owner();
    const engine::Ref<engine::SceneObject> ref(object);
    // One entry per object, however many of its colliders enter, because OnTriggerEnd erases a
    // single entry.
    if (std::find(_targets.begin(), _targets.end(), ref) != _targets.end() || !IsTarget(object)) {
        return;
    }
    _targets.push_back(ref);
}

void Turret::OnTriggerEnd(engine::Collider2D& other)
{
    if (!other.CompareTag(Tags::Enemy)) {
        return;
    }
    const engine::Ref<engine::SceneObject> ref(other.Owner());
    const auto it = std::find(_targets.begin(), _targets.end(), ref);
    if (it != _targets.end()) {
        _targets.erase(it);
    }
}

engine::Transform* Turret::NearestTarget()
{
    // Has to come before the loop, which dereferences each target without a test.
    std::erase_if(_targets, [](const engine::Ref<engine::SceneObject>& t) { return !t; });
    const engine::SceneObject* shooter = _shooter.Get();
    const engine::Vector3 from = shooter != nullptr ? shooter->GetTransform().Position() : GetTransform().Position();
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& target : _targets) {
        engine::Transform& t = target->GetTransform();
        const float distance = engine::Vector3::Distance(from, t.Position());
        // Strictly nearer, so at equal distance the target that entered first wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &t;
        }
    }
    return best;
}

void Turret::OnFrame()
{
    engine::Transform* target = NearestTarget();
    engine::SceneObject* shooter = _shooter.Get();
    if (target == nullptr || shooter == nullptr) {
        return;
    }
    const engine::Vector3 own = GetTransform().Position();
    const engine::Vector3 aim = target->Position();
    engine::Vector2 d(aim.x - own.x, aim.y - own.y);
    // A target right on top of the turret has no direction; the zero vector then gives an angle of
    // 0 and avoids dividing by zero.
    d = d.Magnitude() > 0.00001f ? d / d.Magnitude() : engine::Vector2::Zero();
    // Turns the direction into a rotation about z, counted from the x axis: a target up and to the
    // left at (-1, 1) gives 135 degrees.
    const engine::Quaternion wanted =
        engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * engine::Math::Rad2Deg);

    engine::Transform& gun = shooter->GetTransform();
    const float dt = engine::Time::DeltaTime();
    // The exponential makes the turn independent of the frame rate. With a speed of 5, one frame
    // of 0.1 s covers 1 - e^-0.5, about 39% of the remaining angle, and two frames of 0.05 s cover
    // the same.
    const engine::Quaternion turned =
        engine::Quaternion::Slerp(gun.LocalRotation(), wanted, 1.0f - std::exp(-_speed * dt));
    gun.SetLocalRotation(turned);
    // While the gun is off aim the shot timer stands still but keeps its value. With an interval
    // of 0.5 s and 0.4 s gathered, a shot follows 0.1 s after the aim is regained.
    if (AngleBetween(wanted, turned) >= AimAngle) {
        return;
    }
    _elapsedTime += dt;
    if (_elapsedTime >= _shootInterval) {
        // Starts from zero instead of carrying the excess over, so a long frame yields one shot,
        // not a burst.
        _elapsedTime = 0.0f;
        // Fires along the gun's own x axis, not straight at the target, so the shot can be off by
        // up to the aim tolerance.
        Shoot(gun.Right());
    }
}

void Turret::Shoot(engine::Vector3 direction)
{
    if (engine::SceneObject* nose = _noseHead.Get()) {
        engine::Transform& t = nose->GetTransform();
        // The swell and return take 0.3 s. A quicker next shot would otherwise start from an
        // enlarged nose and return to that size.
        t.SetLocalScale(_initialTurretNoseScale);
        engine::TweenScale(t, _initialTurretNoseScale * kRecoilNoseScale, kRecoilNoseDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    if (engine::SceneObject* weapon = _weapon.Get()) {
        const float x0 = _initialWeaponScale.x;
        const float z0 = _initialWeaponScale.z;
        engine::TweenScale(weapon->GetTransform(),
                           engine::Vector3(kRecoilWeaponSide * x0, kRecoilWeaponSide * x0, kRecoilWeaponDepth * z0),
                           kRecoilWeaponDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    const engine::ObjectTemplate* projectile = _projectile.Get();
    // The recoil has already started by now, but no shot signal is raised.
    if (projectile == nullptr) {
        engine::Log::Warning("Turret '{}' has no projectile", Owner().Path());
        return;
    }
    const engine::SceneObject* spawn = _projectileSpawnPoint.Get();
    const engine::Vector3 muzzle = spawn != nullptr ? spawn->GetTransform().Position() : GetTransform().Position();
    engine::SceneObject& shot = engine::Instantiate(
        *projectile, muzzle + engine::Vector3(0.0f, 0.0f, ProjectileDepthOffset), engine::Quaternion::Identity());
    if (auto* body = shot.GetComponent<engine::RigidBody2D>()) {
        // An impulse changes velocity by impulse / mass, so multiplying by the mass makes
        // _shootSpeed the launch speed: at speed 10 and mass 2, an impulse of 20 gives 10.
        body->AddForce(engine::Vector2(direction.x, direction.y) * (_shootSpeed * body->Mass()),
                       engine::ForceMode2D::Impulse);
    }
    // Limits how long a shot that hits no enemy stays in the scene.
    engine::Destroy(shot, ProjectileLifetime);
    GameSignals::Current().TurretShotEvent.Raise();
}
