#pragma once
// Registers every component class and asset loader of the engine. Call before loading
// content (the app and test programs do); calling it again changes nothing.

namespace engine {

void RegisterEngineTypes();

// Per-module registration, called by RegisterEngineTypes.
void RegisterSceneTypes();
void RegisterPhysics2DTypes();
void RegisterPhysics3DTypes();
void RegisterRenderTypes();
void RegisterInterfaceTypes();
void RegisterTweenTypes();
void RegisterAnimationTypes();
void RegisterParticleTypes();
void RegisterPlatformTypes();
void RegisterAudioTypes();

}  // namespace engine
