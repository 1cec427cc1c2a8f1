#pragma once
// The base of the flow's own tests: a runtime over tests/fixtures/ knowing the component
// classes of the flow and the layers below it. Tests of the flow together with the HUD
// and the program live in tests/game/.

#include "actors/ActorTypes.h"
#include "engine/runtime/EngineTypes.h"
#include "flow/FlowTypes.h"
#include "framework/persistence/PersistenceTypes.h"
#include "framework/timers/TimersTypes.h"
#include "interaction/InteractionTypes.h"
#include "paths/PathsTypes.h"
#include "support/GameSceneTest.h"
#include "toolkit/ToolkitTypes.h"

class FlowLayerTest : public GameSceneTest {
protected:
    // Templates come from tests/fixtures/, or from `contentRoot` (the game's content/).
    explicit FlowLayerTest(const std::filesystem::path& contentRoot = FLINGKEEP_FIXTURES_DIR)
        : GameSceneTest({engine::RegisterEngineTypes, TeskWorks::Serialization::RegisterPersistenceTypes,
                         TeskWorks::RegisterTimersTypes, RegisterToolkitTypes, RegisterPathsTypes,
                         RegisterInteractionTypes, RegisterActorTypes, RegisterFlowTypes},
                        contentRoot)
    {}
};
