#pragma once
// SystemSettings: what the runtime makes its engine systems from, the way a physics
// engine takes a world definition: each system's own settings struct, gathered here at
// the top of the engine, where the systems are made (RuntimeSystems.cpp). Each system
// gets its part when the runtime makes it and reads nothing else while it is built (no
// current runtime, no content files).
//
// Without settings of its own, a runtime takes them from its content (FromContent):
// the gravities and layer matrices of physics.json, the run's seed for the particles.

#include "engine/particles/ParticleSystemSettings.h"
#include "engine/physics2d/Physics2DWorldSettings.h"
#include "engine/physics3d/Physics3DWorldSettings.h"

#include <cstdint>

namespace engine {

class Assets;

struct SystemSettings {
    // The fixed physics step, seconds; both worlds step by it.
    float physicsStep = 0.02f;
    Physics2DWorldSettings physics2D;
    Physics3DWorldSettings physics3D;
    ParticleSystemSettings particles;

    // The settings of a content directory: physics.json's gravities and layer matrices
    // (every layer touching every layer without one) and `seed` for the particles.
    // Throws ContentError for a faulty physics.json.
    static SystemSettings FromContent(Assets& assets, std::uint64_t seed);
};

}  // namespace engine
