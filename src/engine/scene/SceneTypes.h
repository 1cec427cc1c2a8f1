#pragma once
// Registers the component classes and asset loaders of the scene (engine/scene); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterSceneTypes();

}  // namespace engine
