#pragma once
// Turret: a gun that defends the tower. Enemies that enter its range trigger are kept in
// order of entry (friendly characters never). Every frame the gun (`_shooter`, whose local
// x axis is the firing direction) turns towards the nearest target; once it points within
// 20° of it, aimed time accumulates and every `_shootInterval` seconds of it fires a
// projectile along the gun, with a recoil of the nose and the weapon pictures. Time spent
// turning does not count towards a shot.
//
// Authored fields: "_projectile", "_shooter", "_projectileSpawnPoint", "_noseHead",
// "_weapon", "_speed" (turning rate per second), "_shootInterval", "_shootSpeed".

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class ObjectTemplate;
class SceneObject;
class Transform;
}  // namespace engine

class Turret : public engine::Component {
public:
    // The gun fires only while it points within this angle of its target, in degrees.
    static constexpr float AimAngle = 20.0f;
    // Seconds a fired projectile lives.
    static constexpr float ProjectileLifetime = 2.0f;
    // The projectile starts this far in front of the muzzle, towards the camera.
    static constexpr float ProjectileDepthOffset = -0.5f;

    void Reflect(engine::Fields& f) override;
    // Takes the initial scales of the recoil pictures.
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerBegin(engine::Collider2D& other) override;
    void OnTriggerEnd(engine::Collider2D& other) override;

    // The nearest live target (the earliest entry among equally near ones), or nullptr.
    engine::Transform* NearestTarget();
    // Fires one projectile along `direction` (world, unit length).
    void Shoot(engine::Vector3 direction);

    // The targets in order of entry (gone ones included until the next search).
    const std::vector<engine::Ref<engine::SceneObject>>& Targets() const { return _targets; }
    // Aimed time since the last shot.
    float ElapsedTime() const { return _elapsedTime; }

private:
    static bool IsTarget(const engine::SceneObject& object);

    engine::Ref<engine::ObjectTemplate> _projectile;
    engine::Ref<engine::SceneObject> _shooter;
    engine::Ref<engine::SceneObject> _projectileSpawnPoint;
    engine::Ref<engine::SceneObject> _noseHead;
    engine::Ref<engine::SceneObject> _weapon;
    float _speed = 5.0f;
    float _shootInterval = 1.0f;
    float _shootSpeed = 10.0f;
    engine::Vector3 _initialTurretNoseScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 _initialWeaponScale{1.0f, 1.0f, 1.0f};
    float _elapsedTime = 0.0f;
    std::vector<engine::Ref<engine::SceneObject>> _targets;
};
