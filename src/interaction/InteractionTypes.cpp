#include "interaction/InteractionTypes.h"

#include "engine/scene/TypeRegistry.h"

void RegisterInteractionTypes() {}
