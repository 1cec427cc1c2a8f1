/*
 * Steps emitters through Ref handles kept in registration order. UpdateParticles picks a frame
 * time for each live, enabled emitter and simulates it under Runtime::Guard, then drops handles
 * that no longer resolve.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {
// Keeps the particles' random numbers apart from the game's for the same seed.
constexpr std::uint64_t kParticleSeedSalt = 0x9A27C1E5ull;
}  // namespace

ParticleSystem::ParticleSystem(Runtime& runtime, const ParticleSystemSettings& settings) : _runtime(runtime)
{
    _random.Seed(settings.seed ^ kParticleSeedSalt);
}

void ParticleSystem::Register(ParticleEmitter& emitter)
{
    _emitters.emplace_back(&emitter);
}

void ParticleSystem::UpdateParticles()
{
    const TimeState& clock = _runtime.Clock();
    // The count is fixed first and entries are reached by index, so an emitter registered during a
    // Simulate call may grow the vector safely; it waits for the next update.
    const std::size_t count = _emitters.size();
    for (std::size_t i = 0; i < count; ++i) {
        ParticleEmitter* emitter = _emitters[i].Get();
        if (emitter == nullptr || !emitter->IsActiveAndEnabled()) continue;
        const ParticlePreset* preset = emitter->Preset();
        const float dt = preset != nullptr && preset->unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
        _runtime.Guard(emitter, "particles", [emitter, dt] { emitter->Simulate(dt); });
    }
    // Erasing shifts indices, so it follows the loop. Inactive emitters stay registered.
    std::erase_if(_emitters, [](const Ref<ParticleEmitter>& e) { return !e; });
}

std::vector<ParticleEmitter*> ParticleSystem::Emitters() const
{
    std::vector<ParticleEmitter*> result;
    for (const Ref<ParticleEmitter>& e : _emitters) {
        if (ParticleEmitter* emitter = e.Get()) result.push_back(emitter);
    }
    return result;
}

}  // namespace engine
