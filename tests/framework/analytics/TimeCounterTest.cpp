// In-game and in-level time, lifetime level counts, and what survives a relaunch.

#include "AnalyticsTestSupport.h"

#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/LevelWinInfoProvider.h"

namespace TeskWorks::Analytics::Testing {
namespace {

// Drives the time and level counters with simulated frames and hand-raised game manager events,
// then compares their getters, fields and stored texts. Build puts the counters on one inactive
// object and activates it once keys and references are set, because activation runs the creation
// steps that load saved state. Frames advance the clocks, while the level events start and stop
// the in-level time and raise the counts. A relaunch is a quit notification, a new runtime and a
// second Build, which points the fixture's members at the new components.
class TimeCounterTest : public AnalyticsTest {
protected:
    void Build()
    {
        game = &AddGameManager();
        engine::SceneObject& object = InactiveObject("Counters");
        object.AddComponent<ApplicationSessionEventProvider>();
        inGame = AddPersisted<InGameTimeProvider>(object, "InGameTimeProvider");
        inLevel = AddPersisted<InLevelTimeProvider>(object, "InLevelTimeProvider");
        wins = AddPersisted<LevelWinInfoProvider>(object, "LevelWinInfoProvider");
        SetField<engine::Ref<GameManager>>(*wins, "_gameManager", game);
        object.SetActive(true);
    }

    GameManager* game = nullptr;
    InGameTimeProvider* inGame = nullptr;
    InLevelTimeProvider* inLevel = nullptr;
    LevelWinInfoProvider* wins = nullptr;
};

TEST_F(TimeCounterTest, ALongFrameAddsAtMostATenthOfASecond)
{
    Build();
    RunFrame();
    game->LevelStartEvent.Raise(0);
    // Each 0.5 s frame counts as 0.1 s, so fifteen add 1.5 s. The in-game total also holds the
    // 1/60 s frame that ran before the level started.
    for (int i = 0; i < 15; ++i) RunFrame(0.5f);
    EXPECT_NEAR(GetField<double>(*inGame, "_totalInGameTime"), 1.5 + 1.0 / 60.0, 1e-5);
    // The getters cut to whole seconds, so 1.5 reads as 1.
    EXPECT_EQ(inLevel->CurrentLevelDuration(), 1);
    EXPECT_EQ(inLevel->SessionPlaytime(), 1);
    EXPECT_NEAR(GetField<float>(*inLevel, "_totalInLevelTime"), 1.5f, 1e-5f);
}

TEST_F(TimeCounterTest, OutsideALevelOnlyTheInGameTimeRuns)
{
    Build();
    RunSeconds(3);
    EXPECT_EQ(inGame->TotalInGameTime(), 3);
    EXPECT_EQ(inGame->SessionInGameTime(), 3);
    EXPECT_EQ(inLevel->TotalInLevelTime(), 0);
    game->LevelStartEvent.Raise(0);
    RunSeconds(2.5f);
    game->LevelCompletedEvent.Raise(0);
    // These 2 s come after the completion, so both in-level values stay at the level's 2.5 s, read
    // as 2.
    RunSeconds(2);
    EXPECT_EQ(inLevel->CurrentLevelDuration(), 2);
    EXPECT_EQ(inLevel->TotalInLevelTime(), 2);
    EXPECT_FALSE(inLevel->IsLevelStarted());
}

TEST_F(TimeCounterTest, LevelEventsAreCountedAndSavedAtOnce)
{
    Build();
    game->LevelStartEvent.Raise(0);
    game->LevelFailEvent.Raise(0);
    game->LevelRestartEvent.Raise(0);
    EXPECT_EQ(wins->LevelStartCount(), 1);
    EXPECT_EQ(wins->LevelLoseCount(), 1);
    EXPECT_EQ(wins->LevelRestartCount(), 1);
    EXPECT_EQ(wins->LevelWinCount(), 0);
    // No quit or explicit save came before this read, so the event handlers themselves must have
    // written the text.
    EXPECT_EQ(Stored("LevelWinInfoProvider"),
              "_levelStartCount!1;_levelWinCount!0;_levelLoseCount!1;_levelRestartCount!1;");
}

TEST_F(TimeCounterTest, TotalsSurviveARelaunchAndTheLaunchTimesStartAgain)
{
    Build();
    RunFrame();
    game->LevelStartEvent.Raise(0);
    RunSeconds(4.5f);
    game->LevelCompletedEvent.Raise(0);
    game->LevelStartEvent.Raise(1);
    RunSeconds(1);
    runtime->NotifyApplicationQuit();  // the in-game total is saved at the session end
    // With a start position of 0, rfind can match just at the beginning, which makes this a prefix
    // check that leaves the remaining decimals open.
    EXPECT_EQ(Stored("InLevelTimeProvider").rfind("_totalInLevelTime!4.5", 0), 0u) << Stored("InLevelTimeProvider");

    NewRuntime();
    Build();
    // One frame, 4.5 s and 1 s make about 5.5 s, read as 5.
    EXPECT_EQ(inGame->TotalInGameTime(), 5);
    EXPECT_EQ(inGame->SessionInGameTime(), 0);
    EXPECT_EQ(inLevel->TotalInLevelTime(), 4);  // the unfinished level's second was never saved
    EXPECT_EQ(inLevel->SessionPlaytime(), 0);
    EXPECT_EQ(wins->LevelStartCount(), 2);
    EXPECT_EQ(wins->LevelWinCount(), 1);
}

}  // namespace
}  // namespace TeskWorks::Analytics::Testing
