/*
 * Ties the emitter class to its type name and the preset type to its Load function, in shared
 * registries.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterParticleTypes()
{
    TypeRegistry::Register<ParticleEmitter>("ParticleEmitter");
    Assets::RegisterLoader<ParticlePreset>(&ParticlePreset::Load);
}

}  // namespace engine
