#include "engine/scene/SceneTypes.h"

namespace engine {

// Scene-level classes (templates) need no registration beyond their built-in loader.
void RegisterSceneTypes() {}

}  // namespace engine
