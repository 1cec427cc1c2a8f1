#include "app/AllTypes.h"

#include "common/CommonTypes.h"
#include "engine/EngineTypes.h"
#include "flow/FlowTypes.h"

namespace flingkeep {

void RegisterAllTypes()
{
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineTypes();
    common::RegisterCommonTypes();
    RegisterFlowTypes();
}

}  // namespace flingkeep
