#include "engine/EngineTypes.h"

namespace engine {

void RegisterTweenTypes() {}

}  // namespace engine
