/*
 * Ties content names to C++ types in the engine's type registry, each component by a literal
 * string; the strings are written out by hand, so renaming a class leaves the name that content
 * refers to unchanged.
 */
#include "framework/persistence/PersistenceTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/persistence/DemoComponent.h"
#include "framework/persistence/GameStateCheckpoint.h"
#include "framework/persistence/GameStateCheckpointLoader.h"
#include "framework/persistence/SerializationCenter.h"
#include "framework/persistence/SerializationEventsCaller.h"

namespace TeskWorks::Serialization {

void RegisterPersistenceTypes()
{
    engine::TypeRegistry::Register<SerializationEventsCaller>("SerializationEventsCaller");
    engine::TypeRegistry::Register<SerializationCenter>("SerializationCenter");
    engine::TypeRegistry::Register<DemoComponent>("DemoComponent");
    engine::TypeRegistry::Register<GameStateCheckpoint::GameStateCheckpointLoader>("GameStateCheckpointLoader");
    // The checkpoint asset supplies its own registration function, so no name is given for it
    // here.
    GameStateCheckpoint::GameStateCheckpoint::RegisterLoader();
}

}  // namespace TeskWorks::Serialization
