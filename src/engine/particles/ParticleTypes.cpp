#include "engine/EngineTypes.h"

namespace engine {

void RegisterParticleTypes() {}

}  // namespace engine
