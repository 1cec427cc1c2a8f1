#include "hud/HudTypes.h"

#include "engine/scene/TypeRegistry.h"

void RegisterHudTypes() {}
