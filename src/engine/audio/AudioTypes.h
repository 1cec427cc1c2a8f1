#pragma once
// Registers the component classes and asset loaders of the sound (engine/audio); called by
// RegisterEngineTypes (engine/runtime/EngineTypes.h).

namespace engine {

void RegisterAudioTypes();

}  // namespace engine
