#pragma once
// Registers the component classes and asset loaders of the 3D bodies, colliders and joints (engine/physics3d); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterPhysics3DTypes();

}  // namespace engine
