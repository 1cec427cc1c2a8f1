/*
 * Runs the registration of the engine's modules one after another, so that a single call covers
 * them all.
 */
#include "engine/EngineTypes.h"

namespace engine {

void RegisterEngineTypes()
{
    RegisterSceneTypes();
    RegisterPhysics2DTypes();
    RegisterPhysics3DTypes();
    RegisterRenderTypes();
    RegisterInterfaceTypes();
    RegisterTweenTypes();
    RegisterAnimationTypes();
    RegisterParticleTypes();
    RegisterPlatformTypes();
    RegisterAudioTypes();
}

}  // namespace engine
