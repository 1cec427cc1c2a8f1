// The session exit record: what last happened before a session ended, and its hand-over.

#include "AnalyticsTestSupport.h"

#include "engine/platform/JsonRecord.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/SessionExitProvider.h"
#include "framework/analytics/UserDataProvider.h"

namespace TeskWorks::Analytics::Testing {
namespace {

// Plays out what can happen before a session ends and checks the exit record in three places: the
// provider's current data, its stored text and the records handed to subscribers. The current data
// follows level and advertisement signals, and the session end writes it to the preferences. A
// resume within the grace period continues the session, while a longer absence reports the record
// and empties the stored field. The build step subscribes before it activates the object, so a
// report raised during start-up is collected too.
class SessionExitTest : public AnalyticsTest {
protected:
    void Build()
    {
        engine::SceneObject& object = InactiveObject("Providers");
        object.AddComponent<ApplicationSessionEventProvider>();
        object.AddComponent<UserDataProvider>();
        ads = AddReadyAds(object, /*rewardedVideoAvailable*/ false);
        exits = AddPersisted<SessionExitProvider>(object, "Exit");
        exits->SessionExitAnalyticEvent.Subscribe([this](SessionExitData data) { reported.push_back(data); });
        object.SetActive(true);
        RunFrame();
    }
    // The stored record: the text between "_sessionExitDataJson!" and the closing ";".
    std::string StoredJson() const
    {
        const std::string text = Stored("Exit");
        // The prefix is 21 characters long. An emptied record, the prefix plus ";", has 22, so the
        // substring has length 0. With nothing stored at all the size check fails first, which
        // keeps the length from wrapping below zero.
        const std::size_t start = std::string("_sessionExitDataJson!").size();
        return text.size() > start ? text.substr(start, text.size() - start - 1) : "";
    }

    DebugAdsManager* ads = nullptr;
    SessionExitProvider* exits = nullptr;
    std::vector<SessionExitData> reported;
};

TEST_F(SessionExitTest, AWonLevelThenTheBackgroundGivesTheRecordAndTheNextSessionReportsIt)
{
    Build();
    Signals().SetCurrentLevelSource(this, [] { return 2; });
    Signals().LevelStartEvent.Raise(2);
    RunSeconds(5);
    Signals().LevelCompletedEvent.Raise(2);
    // The elapsed time is cut to whole seconds, not rounded: 12.6 s is expected as 12.
    RunSeconds(12.6f);
    runtime->NotifyApplicationPause(true);
    const std::string json =
        R"({"cohorts":0,"currentLevel":2,"location":"Menu","whatHappened":"Win","happenedAgo":12})";
    EXPECT_EQ(StoredJson(), json);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "SessionExitProvider  OnSessionEnd" + json));
    // 200 s is beyond the 180 s grace period, so the resume starts a new session and hands over
    // the old record.
    RunSeconds(200);
    runtime->NotifyApplicationPause(false);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info,
                                              "SessionExitProvider  OnSessionStart Start again: " + json));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(engine::JsonRecord::ToJson(reported[0]), json);
    // The hand-over leaves the field empty, so the same record is not pending again at the next
    // launch.
    EXPECT_EQ(Stored("Exit"), "_sessionExitDataJson!;");
}

TEST_F(SessionExitTest, ASessionWithoutHappeningsIsReportedWithDashes)
{
    Build();
    RunSeconds(3);
    Away(200);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].location, "-");
    EXPECT_EQ(reported[0].whatHappened, "-");
    // The 3 s of play count even though nothing happened in them; the 200 s away do not.
    EXPECT_EQ(reported[0].happenedAgo, 3);
}

TEST_F(SessionExitTest, AnInterstitialInALevelAndAShortPause)
{
    Build();
    Signals().LevelStartEvent.Raise(0);
    RunSeconds(1);
    ads->ShowDebugFS();
    RunSeconds(2);
    Away(60);
    // 60 s is within the grace period, so the session continues and nothing is handed over.
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "OnSessionStart Was Paused: "));
    EXPECT_EQ(exits->CurrentSessionExitData().location, "InGame");
    // The interstitial replaces the level start as the last happening, while the location still
    // comes from the running level.
    EXPECT_EQ(exits->CurrentSessionExitData().whatHappened, "IAd");
    runtime->NotifyApplicationPause(true);
    // Counted from the interstitial in the game's time, which stood still in the background.
    EXPECT_EQ(exits->CurrentSessionExitData().happenedAgo, 2);
}

TEST_F(SessionExitTest, ALevelWonInTheBackgroundSurvivesTheResume)
{
    Build();
    Signals().LevelStartEvent.Raise(0);
    RunSeconds(3);
    runtime->NotifyApplicationPause(true);
    // This arrives after the session end has already stored its record, so the stored text is
    // older than the current data when the application resumes. Copying it back on the resume
    // would lose the win.
    Signals().LevelCompletedEvent.Raise(0);
    RunSeconds(10);
    runtime->NotifyApplicationPause(false);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "OnSessionStart Was Paused: "));
    EXPECT_EQ(exits->CurrentSessionExitData().location, "Menu");
    EXPECT_EQ(exits->CurrentSessionExitData().whatHappened, "Win");
    // The continued session is no longer pending, so its stored record is emptied although nothing
    // was reported.
    EXPECT_EQ(StoredJson(), "");
}

}  // namespace
}  // namespace TeskWorks::Analytics::Testing
