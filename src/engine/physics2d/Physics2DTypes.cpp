#include "engine/EngineTypes.h"

namespace engine {

void RegisterPhysics2DTypes() {}

}  // namespace engine
