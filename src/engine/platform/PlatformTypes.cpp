#include "engine/EngineTypes.h"

namespace engine {

void RegisterPlatformTypes() {}

}  // namespace engine
