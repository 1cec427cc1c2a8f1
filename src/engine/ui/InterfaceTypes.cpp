#include "engine/EngineTypes.h"

namespace engine {

void RegisterInterfaceTypes() {}

}  // namespace engine
