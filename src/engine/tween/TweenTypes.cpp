/*
 * Makes the tween component known by name.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

void RegisterTweenTypes()
{
    // Templates' "type" entries use this exact string.
    TypeRegistry::Register<TweenPlayer>("TweenPlayer");
}

}  // namespace engine
