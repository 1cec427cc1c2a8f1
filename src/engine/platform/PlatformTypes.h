#pragma once
// Registers the component classes and asset loaders of the platform services (engine/platform); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterPlatformTypes();

}  // namespace engine
