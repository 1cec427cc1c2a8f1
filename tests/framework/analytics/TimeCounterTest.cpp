// In-game and in-level time, lifetime level counts, and what survives a relaunch.

#include "AnalyticsTestSupport.h"

#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/LevelWinInfoProvider.h"

namespace TeskWorks::Analytics::Testing {
namespace {

// Runs frames and raises level signals to check three persisted counters: time in the game, time
// in levels and the numbers of level starts, wins, losses and restarts. Time is accumulated frame
// by frame, while level signals open and close the in-level part and trigger saving. Unlike the
// other fixtures' build steps, this one runs no frame, so a test decides itself which frames
// count. Relaunches replace the runtime and build again from the same preferences.
class TimeCounterTest : public AnalyticsTest {
protected:
    void Build()
    {
        engine::SceneObject& object = InactiveObject("Counters");
        object.AddComponent<ApplicationSessionEventProvider>();
        inGame = AddPersisted<InGameTimeProvider>(object, "InGameTimeProvider");
        inLevel = AddPersisted<InLevelTimeProvider>(object, "InLevelTimeProvider");
        wins = AddPersisted<LevelWinInfoProvider>(object, "LevelWinInfoProvider");
        object.SetActive(true);
    }

    InGameTimeProvider* inGame = nullptr;
    InLevelTimeProvider* inLevel = nullptr;
    LevelWinInfoProvider* wins = nullptr;
};

TEST_F(TimeCounterTest, ALongFrameAddsAtMostATenthOfASecond)
{
    Build();
    RunFrame();
    Signals().LevelStartEvent.Raise(0);
    // Each frame of 0.5 s counts for 0.1 s only, so 15 of them give 1.5 s instead of 7.5 s.
    for (int i = 0; i < 15; ++i) RunFrame(0.5f);
    // The extra sixtieth is the ordinary frame run before the level started. The in-level total
    // below does not have it.
    EXPECT_NEAR(GetField<double>(*inGame, "_totalInGameTime"), 1.5 + 1.0 / 60.0, 1e-5);
    EXPECT_EQ(inLevel->CurrentLevelDuration(), 1);
    EXPECT_EQ(inLevel->SessionPlaytime(), 1);
    EXPECT_NEAR(GetField<float>(*inLevel, "_totalInLevelTime"), 1.5f, 1e-5f);
}

TEST_F(TimeCounterTest, AStoredTotalThatIsNoNumberOfSecondsCountsAgainFromZeroWithAWarning)
{
    for (const char* stored : {"_totalInGameTime!NaN;", "_totalInGameTime!-5;", "_totalInGameTime!Infinity;"}) {
        // The old runtime goes first and the text is set after it, so that Build reads exactly
        // this value.
        NewRuntime();
        engine::Log::ClearCaptured();
        engine::Preferences::SetString("InGameTimeProvider", stored);
        Build();
        RunSeconds(2);
        // The bad total counts as 0. Had NaN or infinity been kept, every later sum would have
        // stayed NaN or infinite.
        EXPECT_EQ(inGame->TotalInGameTime(), 2) << stored;
        EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "is not a number of seconds")) << stored;
    }
}

TEST_F(TimeCounterTest, OutsideALevelOnlyTheInGameTimeRuns)
{
    Build();
    RunSeconds(3);
    EXPECT_EQ(inGame->TotalInGameTime(), 3);
    EXPECT_EQ(inGame->SessionInGameTime(), 3);
    EXPECT_EQ(inLevel->TotalInLevelTime(), 0);
    Signals().LevelStartEvent.Raise(0);
    RunSeconds(2.5f);
    Signals().LevelCompletedEvent.Raise(0);
    RunSeconds(2);
    // The duration stays at the 2.5 s played, cut to 2; the 2 s after the win are not added.
    EXPECT_EQ(inLevel->CurrentLevelDuration(), 2);
    EXPECT_EQ(inLevel->TotalInLevelTime(), 2);
    EXPECT_FALSE(inLevel->IsLevelStarted());
}

TEST_F(TimeCounterTest, LevelEventsAreCountedAndSavedAtOnce)
{
    Build();
    Signals().LevelStartEvent.Raise(0);
    Signals().LevelFailEvent.Raise(0);
    Signals().LevelRestartEvent.Raise(0);
    // The restart has its own counter and does not count as another start.
    EXPECT_EQ(wins->LevelStartCount(), 1);
    EXPECT_EQ(wins->LevelLoseCount(), 1);
    EXPECT_EQ(wins->LevelRestartCount(), 1);
    EXPECT_EQ(wins->LevelWinCount(), 0);
    // No frame has run and no session has ended since the signals, so the text must have been
    // written by the signals themselves.
    EXPECT_EQ(Stored("LevelWinInfoProvider"),
              "_levelStartCount!1;_levelWinCount!0;_levelLoseCount!1;_levelRestartCount!1;");
}

TEST_F(TimeCounterTest, TotalsSurviveARelaunchAndTheLaunchTimesStartAgain)
{
    Build();
    RunFrame();
    Signals().LevelStartEvent.Raise(0);
    RunSeconds(4.5f);
    Signals().LevelCompletedEvent.Raise(0);
    Signals().LevelStartEvent.Raise(1);
    RunSeconds(1);
    runtime->NotifyApplicationQuit();  // the in-game total is saved at the session end
    // Compared by prefix, because a sum of many frames can differ from 4.5 in the later decimals.
    EXPECT_EQ(Stored("InLevelTimeProvider").rfind("_totalInLevelTime!4.5", 0), 0u) << Stored("InLevelTimeProvider");

    NewRuntime();
    Build();
    // One frame, 4.5 s and 1 s make a little over 5.5 s, shown as 5. The unfinished level's second
    // counts here because this total is saved when the session ends.
    EXPECT_EQ(inGame->TotalInGameTime(), 5);
    EXPECT_EQ(inGame->SessionInGameTime(), 0);
    EXPECT_EQ(inLevel->TotalInLevelTime(), 4);  // the unfinished level's second was never saved
    EXPECT_EQ(inLevel->SessionPlaytime(), 0);
    // Both starts were saved when they happened, so the second is counted although its level never
    // finished.
    EXPECT_EQ(wins->LevelStartCount(), 2);
    EXPECT_EQ(wins->LevelWinCount(), 1);
}

TEST_F(TimeCounterTest, TheInGameTotalIsSavedEveryFewSecondsAndWithTheInLevelTotal)
{
    Build();
    const auto storedInGame = [this] {
        const std::string text = Stored("InGameTimeProvider");
        // -1 means that nothing has been stored yet, which a real total cannot be. The number
        // parser stops by itself at the closing ';'.
        return text.empty() ? -1.0 : std::stod(text.substr(std::string("_totalInGameTime!").size()));
    };
    RunSeconds(4.9f);
    EXPECT_EQ(storedInGame(), -1.0);  // no session end yet
    RunSeconds(0.2f);
    // The save falls on the first frame at or past 5 s, and the tolerance covers one frame of
    // about 0.017 s. The next save is due around 10 s, so 9.9 s of play still shows the old value.
    EXPECT_NEAR(storedInGame(), 5.0, 0.02);
    RunSeconds(4.8f);
    EXPECT_NEAR(storedInGame(), 5.0, 0.02);
    RunSeconds(0.2f);
    EXPECT_NEAR(storedInGame(), 10.0, 0.02);

    Signals().LevelStartEvent.Raise(0);
    RunSeconds(2);
    Signals().LevelFailEvent.Raise(0);  // the in-level total is saved, and the in-game total with it
    const std::string inLevel = Stored("InLevelTimeProvider");
    ASSERT_FALSE(inLevel.empty());
    EXPECT_NEAR(std::stod(inLevel.substr(std::string("_totalInLevelTime!").size())), 2.0, 0.02);
    // About 12.1 s have been played, between the saves at 10 s and 15 s, so only the level's end
    // can have brought the stored total up to date.
    EXPECT_NEAR(storedInGame(), GetField<double>(*inGame, "_totalInGameTime"), 1e-6);
}

TEST_F(TimeCounterTest, LongTotalsAddUpExactlyAndKeepTheirStoredForm)
{
    struct Case {
        const char* stored;
        float play;
        double expected;
    };
    // At 601200 a float moves in steps of 0.0625. A frame of 1/60 s is less than half a step and
    // would be rounded away if it were added to the total directly, so the level's time has to be
    // summed separately and added once.
    for (const Case& c : {Case{"_totalInLevelTime!3600.0000000;", 53.8f, 3653.8},
                          Case{"_totalInLevelTime!601200.0000000;", 60.0f, 601260.0}}) {
        engine::Preferences::SetString("InLevelTimeProvider", c.stored);
        NewRuntime();
        Build();
        RunFrame();
        Signals().LevelStartEvent.Raise(0);
        RunSeconds(c.play);
        Signals().LevelCompletedEvent.Raise(0);
        EXPECT_EQ(inLevel->CurrentLevelDuration(), static_cast<int>(c.play)) << c.stored;
        const std::string text = Stored("InLevelTimeProvider");
        ASSERT_EQ(text.rfind("_totalInLevelTime!", 0), 0u) << text;
        // 18 is the length of the prefix checked above.
        EXPECT_NEAR(std::stod(text.substr(18)), c.expected, 0.07) << text;  // a float's step at 601260 is 0.0625
        // Counted from the decimal point: the point, seven digits and the ';' make nine
        // characters.
        EXPECT_EQ(text.size() - text.find('.'), 9u) << "seven decimals and the ';': " << text;
    }
}

}  // namespace
}  // namespace TeskWorks::Analytics::Testing
