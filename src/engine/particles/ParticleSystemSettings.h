#pragma once
// ParticleSystemSettings: what the particle system is made from (the runtime's
// composition root hands it over when it makes the system).

#include <cstdint>

namespace engine {

struct ParticleSystemSettings {
    // The run's seed; the particles draw from their own source seeded with it.
    std::uint64_t seed = 0;
};

}  // namespace engine
