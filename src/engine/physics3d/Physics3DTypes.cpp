#include "engine/EngineTypes.h"

namespace engine {

void RegisterPhysics3DTypes() {}

}  // namespace engine
