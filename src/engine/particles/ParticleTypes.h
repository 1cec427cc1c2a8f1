#pragma once
// Registers the component classes and asset loaders of the particle emitter (engine/particles); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterParticleTypes();

}  // namespace engine
