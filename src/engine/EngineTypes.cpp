#include "engine/EngineTypes.h"

namespace engine {

void RegisterEngineTypes()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterSceneTypes();
    RegisterPhysics2DTypes();
    RegisterPhysics3DTypes();
    RegisterRenderTypes();
    RegisterInterfaceTypes();
    RegisterTweenTypes();
    RegisterAnimationTypes();
    RegisterParticleTypes();
    RegisterPlatformTypes();
}

}  // namespace engine
