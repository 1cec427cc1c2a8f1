#include "paths/PathsTypes.h"

#include "engine/scene/TypeRegistry.h"

void RegisterPathsTypes() {}
