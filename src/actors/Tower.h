#pragma once
// Tower: the thing the player defends. Attackers damage it; it shows its damage by
// switching between damage-stage views, collapses at 0 hit points (the level is lost) and
// sets off its fireworks when the level is won.
//
// Authored fields: "_healthController", "_shakeableTransform", "_views" (damage stages,
// intact first), "_destroyedView" (the ruin), "_shine", "_dustParticle",
// "_stoneParticle", "_fireworkParticles".

#include "common/Singleton.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class ParticleEmitter;
class SceneObject;
}  // namespace engine

class EnemyTargetManager;
class HealthController;
class ShakeableTransform;

class Tower : public Singleton<Tower> {
public:
    // Seconds between two fireworks.
    static constexpr float kFireworkInterval = 0.5f;

    // The authored fields (see the header comment).
    void Reflect(engine::Fields& f) override;
    // Full hit points, registers as a target, shows the bar, listens to its health.
    void OnStart() override;

    // An attack: haptic hit, shake, damage.
    void GetDamage(int damageHP);
    // The victory fireworks, in random order, one every 0.5 s.
    void PlayFirework();
    // Health handlers: show the damage stage; collapse.
    void OnGetDamaged();
    void OnGetDestroyed();

    // The tower has collapsed; its hit points (owned by the tower), or nullptr.
    bool IsDestroyed() const { return _isDestroyed; }
    HealthController* GetHealthController() const;
    // The index of the active view, or -1 when none is active.
    int ActiveViewIndex() const;

protected:
    // Leaves the target registry.
    void OnDestroySpecific() override;

private:
    void RestartDebris();

    engine::Ref<HealthController> _healthController;
    engine::Ref<ShakeableTransform> _shakeableTransform;
    std::vector<engine::Ref<engine::SceneObject>> _views;
    engine::Ref<engine::SceneObject> _destroyedView;
    engine::Ref<engine::SceneObject> _shine;
    engine::Ref<engine::ParticleEmitter> _dustParticle;
    engine::Ref<engine::ParticleEmitter> _stoneParticle;
    std::vector<engine::Ref<engine::ParticleEmitter>> _fireworkParticles;
    bool _isDestroyed = false;
    engine::Ref<EnemyTargetManager> _targetManager;
};
