/*
 * Makes the animation components and assets known to the engine: the two components are registered
 * under string names, and each of the three asset types is tied to its own static Load function.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Bone.h"
#include "engine/animation/Curve.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes()
{
    TypeRegistry::Register<Bone>("Bone");
    TypeRegistry::Register<Animator>("Animator");
    Assets::RegisterLoader<AnimationClip>(&AnimationClip::Load);
    Assets::RegisterLoader<AnimationGraph>(&AnimationGraph::Load);
    Assets::RegisterLoader<Curve>(&Curve::Load);
}

}  // namespace engine
