// Sessions from application notifications, the 180 s grace period, and launch counting.

#include "AnalyticsTestSupport.h"

#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/TotalPlayedSessionCounteProvider.h"

namespace TeskWorks::Analytics::Testing {
namespace {

// Turns application notifications into a log of session starts, session ends and first runs, and
// compares that log with the expected order. The log's subscriptions are made before the object is
// activated, because the launch itself raises the first entries. The log belongs to the fixture
// and outlives a replaced runtime, so tests clear it before the part they check. Launch counts are
// checked through the preferences, which carry them from one runtime to the next.
class SessionTest : public AnalyticsTest {
protected:
    void Build()
    {
        engine::SceneObject& object = InactiveObject("Sessions");
        sessions = object.AddComponent<ApplicationSessionEventProvider>();
        launches = AddPersisted<TotalPlayedSessionCounteProvider>(object, "Launches");
        sessions->SessionStartEvent.Subscribe(
            [this](bool wasPaused) { log.push_back(wasPaused ? "start paused" : "start"); });
        sessions->SessionEndEvent.Subscribe([this] { log.push_back("end"); });
        launches->FirstRunEvent.Subscribe([this] { log.push_back("first run"); });
        object.SetActive(true);
        RunFrame();
    }

    ApplicationSessionEventProvider* sessions = nullptr;
    TotalPlayedSessionCounteProvider* launches = nullptr;
    std::vector<std::string> log;
};

TEST_F(SessionTest, AReturnWithinTheGracePeriodContinuesTheSessionAndALaterOneBeginsANewOne)
{
    struct Case {
        float away;
        const char* start;
    };
    // The limit itself counts as too long: 179 s continues the session and 180 s already begins a
    // new one.
    for (const Case& c :
         {Case{60, "start paused"}, Case{179, "start paused"}, Case{180, "start"}, Case{181, "start"}}) {
        Build();
        log.clear();
        Away(c.away);
        EXPECT_EQ(log, (std::vector<std::string>{"end", c.start})) << c.away << " s away";
        // Gives the next case a fresh runtime; otherwise the providers of the previous case would
        // still be there when Build adds new ones.
        NewRuntime();
    }
}

TEST_F(SessionTest, PairedNotificationsGiveOneEndAndOneStart)
{
    Build();
    log.clear();
    // Losing the focus after the pause must not end the session twice, and the later pause
    // notification must not start it twice. Six notifications therefore leave three entries, with
    // the second quit ignored as well.
    runtime->NotifyApplicationPause(true);
    runtime->NotifyApplicationFocus(false);
    RunSeconds(1);
    runtime->NotifyApplicationFocus(true);
    runtime->NotifyApplicationPause(false);
    runtime->NotifyApplicationQuit();
    runtime->NotifyApplicationQuit();
    EXPECT_EQ(log, (std::vector<std::string>{"end", "start paused", "end"}));
    EXPECT_TRUE(ApplicationSessionEventProvider::IsQuitting());
}

TEST_F(SessionTest, LaunchesAreCountedAndStoredAndOnlyTheFirstIsAFirstRun)
{
    Build();
    // The session start comes before the first run, so a first-run handler can rely on the session
    // having begun.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "first run"}));
    EXPECT_EQ(launches->SessionsPlayed(), 1);
    EXPECT_TRUE(launches->IsFirstRun());
    // Already stored before any quit, so a launch that is killed later still counts.
    EXPECT_EQ(Stored("Launches"), "_playedSessionsCount!1;");

    runtime->NotifyApplicationQuit();
    NewRuntime();
    log.clear();
    Build();
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_EQ(launches->SessionsPlayed(), 2);
    EXPECT_FALSE(launches->IsFirstRun());
    EXPECT_EQ(Stored("Launches"), "_playedSessionsCount!2;");
}

TEST_F(SessionTest, ADamagedStoredCountStartsAgainWithAWarningAndIsNoFirstRun)
{
    engine::Preferences::SetString("Launches", "_playedSessionsCount!abc;");
    Build();
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    // The count begins at 1 again, just as on a new installation, so the count alone cannot decide
    // this: a stored but unreadable value still shows an earlier launch.
    EXPECT_FALSE(launches->IsFirstRun());
    EXPECT_EQ(launches->SessionsPlayed(), 1);
    EXPECT_EQ(Stored("Launches"), "_playedSessionsCount!1;");
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning,
                                              "preference key 'Launches': the stored value of '_playedSessionsCount', "
                                              "'abc', cannot be read"));
}

TEST_F(SessionTest, ANumberStoredUnderTheKeyIsReadAsItsOneFieldWithAWarning)
{
    // The int kind where the text of the fields belongs (another program wrote it): the
    // count it holds is kept, not reset to 0 in silence.
    engine::Preferences::SetInt("Launches", 5);
    Build();
    EXPECT_FALSE(launches->IsFirstRun());
    // The 5 is kept and this launch added, and the next line shows the value going back to the
    // usual text form.
    EXPECT_EQ(launches->SessionsPlayed(), 6);
    EXPECT_EQ(Stored("Launches"), "_playedSessionsCount!6;");
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning,
                                              "preference key 'Launches': holds the number 5 instead of the text of "
                                              "its fields; it is read as the value of '_playedSessionsCount'"));
}

TEST_F(SessionTest, ACountAtTheIntegerLimitStaysThere)
{
    // This is the largest 32-bit signed value. Adding 1 would overflow, which is undefined for a
    // signed integer, so the count has to stop here.
    engine::Preferences::SetString("Launches", "_playedSessionsCount!2147483647;");
    Build();
    EXPECT_EQ(launches->SessionsPlayed(), 2147483647);
}

}  // namespace
}  // namespace TeskWorks::Analytics::Testing
