#pragma once
// Registers the persistence components and the checkpoint asset with the engine, so
// content files can name them ("SerializationEventsCaller", "GameStateCheckpointLoader",
// ...). Call once at start-up.

namespace TeskWorks::Serialization {
void RegisterPersistenceTypes();
}
