/*
 * Registers the pointer reader with the engine's type registry under the name
 * "PointerInputController".
 */
#include "common/CommonTypes.h"

#include "common/PointerInputController.h"
#include "engine/scene/TypeRegistry.h"

namespace common {

void RegisterCommonTypes()
{
    engine::TypeRegistry::Register<PointerInputController>("PointerInputController");
}

}  // namespace common
