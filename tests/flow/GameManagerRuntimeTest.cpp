// A game manager made in a runtime that is not current raises the level events on its
// own runtime's signal hub.

#include "FlowLayerTest.h"
#include "common/GameSignals.h"
#include "engine/runtime/SystemSettings.h"
#include "flow/GameManager.h"

namespace {

class GameManagerRuntime : public FlowLayerTest {};

TEST_F(GameManagerRuntime, AManagerBuiltInARuntimeThatIsNotCurrentUsesItsOwnHub)
{
    engine::RuntimeSettings settings{FLINGKEEP_FIXTURES_DIR};
    settings.systems = std::make_shared<engine::SystemSettings>();
    engine::Runtime other(settings);
    ASSERT_EQ(engine::Runtime::CurrentOrNull(), &other);

    GameManager* game = runtime.CreateObject("Game").AddComponent<GameManager>();
    EXPECT_EQ(&game->LevelStartEvent, &GameSignals::Of(runtime).LevelStartEvent);
    EXPECT_EQ(&game->LevelCompletedEvent, &GameSignals::Of(runtime).LevelCompletedEvent);
    EXPECT_NE(&game->LevelStartEvent, &GameSignals::Of(other).LevelStartEvent);
}

}  // namespace
