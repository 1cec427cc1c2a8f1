#pragma once
// ParticleSystem: advances every particle emitter of an active object once per frame.
// It runs in the tween stage, after the tweens (its order 600 follows the tweens' 500),
// so particles leave from where animations and tweens put their emitters this frame; by
// the scaled frame time, or the unscaled one for presets that ask for it. Its random
// source is seeded from its settings (the run's seed), apart from the game's own random
// numbers.

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/scene/RuntimeSystem.h"

#include <vector>

namespace engine {

class ParticleEmitter;
class Runtime;

class ParticleSystem : public RuntimeSystem {
public:
    ParticleSystem(Runtime& runtime, const ParticleSystemSettings& settings);
    // Called by an emitter when it is created.
    void Register(ParticleEmitter& emitter);
    void UpdateParticles() override;
    // The emitters that still exist, in creation order (for the renderers).
    std::vector<ParticleEmitter*> Emitters() const;
    RandomSource& Random() { return _random; }

private:
    Runtime& _runtime;
    std::vector<Ref<ParticleEmitter>> _emitters;
    RandomSource _random;
};

}  // namespace engine
