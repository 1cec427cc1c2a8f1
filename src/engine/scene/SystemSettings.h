#pragma once
// SystemSettings: what the runtime makes its engine systems from, the way a physics
// engine takes a world definition. Each system gets its part when the runtime makes it
// and reads nothing else while it is built (no current runtime, no content files).
//
// Without settings of its own, a runtime takes them from its content (FromContent):
// the gravities and layer matrices of physics.json, the run's seed for the particles.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/LayerMatrix.h"

#include <cstdint>

namespace engine {

class Assets;

struct Physics2DWorldSettings {
    Vector2 gravity{0.0f, -9.81f};
    // Which layers touch which.
    LayerMatrix collisions;
    // Box2D's solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;
};

struct Physics3DWorldSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    LayerMatrix collisions;
    // Bullet's solver iterations per step (ragdoll chains hold together under fast throws).
    int solverIterations = 25;
};

struct ParticleSystemSettings {
    // The run's seed; the particles draw from their own source seeded with it.
    std::uint64_t seed = 0;
};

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
