#pragma once
// Registers the component classes and asset loaders of the 2D bodies and colliders (engine/physics2d); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterPhysics2DTypes();

}  // namespace engine
