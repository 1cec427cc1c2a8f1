/*
 * Adds SplineNode to the type registry under the name "SplineNode".
 */
#include "engine/platform/PlatformTypes.h"

#include "engine/platform/SplineNode.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterPlatformTypes()
{
    TypeRegistry::Register<SplineNode>("SplineNode");
}

}  // namespace engine
