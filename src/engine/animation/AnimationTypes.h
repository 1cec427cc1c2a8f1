#pragma once
// Registers the component classes and asset loaders of the animator (engine/animation); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterAnimationTypes();

}  // namespace engine
