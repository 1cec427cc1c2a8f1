/*
 * Puts the registration functions of the engine's modules behind one call, so a program need not
 * know the modules. It keeps no guard of its own: a repeated call runs each function again and
 * relies on them to accept that.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/InterfaceTypes.h"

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
