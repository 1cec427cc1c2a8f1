#pragma once
// Registers the component classes and asset loaders of the tweens (engine/tween); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterTweenTypes();

}  // namespace engine
