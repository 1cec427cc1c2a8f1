#pragma once
// Registers the component classes and asset loaders of the renderers and the camera (engine/render); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterRenderTypes();

}  // namespace engine
