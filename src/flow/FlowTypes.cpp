#include "flow/FlowTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "flow/Loader.h"

void RegisterFlowTypes() { engine::TypeRegistry::Register<Loader>("Loader"); }
