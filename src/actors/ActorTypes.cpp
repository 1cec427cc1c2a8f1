#include "actors/ActorTypes.h"

#include "engine/scene/TypeRegistry.h"

void RegisterActorTypes() {}
