#pragma once
// Registers the component classes and asset loaders of the interface widgets (engine/ui); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterInterfaceTypes();

}  // namespace engine
