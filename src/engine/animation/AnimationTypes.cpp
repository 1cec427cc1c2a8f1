#include "engine/EngineTypes.h"

#include "engine/animation/Bone.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes() { TypeRegistry::Register<Bone>("Bone"); }

}  // namespace engine
