/*
 * Gathers the type registration of the engine, the framework and the game's modules into one call,
 * which runs the engine's registration first and the analytics one last.
 */
#include "app/AllTypes.h"

#include "actors/ActorTypes.h"
#include "common/CommonTypes.h"
#include "engine/runtime/EngineTypes.h"
#include "flow/FlowTypes.h"
#include "framework/analytics/AnalyticsTypes.h"
#include "framework/persistence/PersistenceTypes.h"
#include "framework/timers/TimersTypes.h"
#include "hud/HudTypes.h"
#include "interaction/InteractionTypes.h"
#include "paths/PathsTypes.h"
#include "toolkit/ToolkitTypes.h"

namespace flingkeep {

void RegisterAllTypes()
{
    engine::RegisterEngineTypes();
    common::RegisterCommonTypes();
    TeskWorks::Serialization::RegisterPersistenceTypes();
    TeskWorks::RegisterTimersTypes();
    // From here down, an unqualified name is looked up in flingkeep first and then in the global
    // namespace.
    RegisterToolkitTypes();
    RegisterFlowTypes();
    RegisterPathsTypes();
    RegisterActorTypes();
    RegisterInteractionTypes();
    RegisterHudTypes();
    TeskWorks::Analytics::RegisterAnalyticsTypes();
}

}  // namespace flingkeep
