// The level manager tells the layers below the flow which level is being played.

#include "FlowLayerTest.h"
#include "common/GameSignals.h"
#include "flow/LevelManager.h"

namespace {

class LevelNumber : public FlowLayerTest {};

// The manager holds a zero-based index and the signal gives a one-based number, so index 4 reads
// as 5. The second manager's 7 must not show while the first one lives.
TEST_F(LevelNumber, TheOldestLevelManagerTellsTheLevelNumber)
{
    EXPECT_EQ(GameSignals::Current().CurrentLevelNumber(), 1) << "no level manager: level one";
    engine::SceneObject& first = runtime.CreateObject("Levels");
    first.AddComponent<LevelManager>()->SetCurrentLevelIndex(4);
    runtime.CreateObject("MoreLevels").AddComponent<LevelManager>()->SetCurrentLevelIndex(7);
    EXPECT_EQ(GameSignals::Current().CurrentLevelNumber(), 5);
    first.GetComponent<LevelManager>()->SetCurrentLevelIndex(5);
    EXPECT_EQ(GameSignals::Current().CurrentLevelNumber(), 6) << "read when asked, not copied";

    runtime.Destroy(first);
    // The number is asked for again only after a frame has followed the destruction; index 7 then
    // gives 8.
    RunFrames(1);
    EXPECT_EQ(GameSignals::Current().CurrentLevelNumber(), 8) << "the next one takes over";
}

}  // namespace
