// User data: the usage providers, the 2 s batches of user-data updates, launch days.

#include "AnalyticsTestSupport.h"

#include "engine/scene/UtcClock.h"
#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/CalendarDaysVisitedProvider.h"
#include "framework/analytics/DebugIAPManager.h"
#include "framework/analytics/IAPUsageAnalyticsProvider.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/UserAnalyticsDispatcher.h"
#include "framework/analytics/UserDataProvider.h"
#include "framework/timers/TimerUpdater.h"

#include <limits>

namespace TeskWorks::Analytics::Testing {
namespace {

// Checks how usage counters, purchases, level progress and values from game code end up as
// user-data updates at two recording listeners. The build step sets the clock, creates the timer
// object, activates the providers and then the dispatcher with its listeners. Changes collect as
// pending parameters and leave as one batch, on a timer step, on certain events or at the session
// end, but not within 2 s of the previous batch unless the session ends. Relaunches build again
// from the same preferences, usually after a quit.
class UserDataTest : public AnalyticsTest {
protected:
    void Build(const char* utcStart = "2026-01-01T00:00:00Z")
    {
        // The clock is set before any component wakes, because the day counter compares the launch
        // time with the stored one. The result is dereferenced unchecked, so callers must pass a
        // valid ISO 8601 time.
        engine::UtcClock::StartAt(*engine::UtcClock::ParseIso8601(utcStart));
        runtime->CreateObject("Timers").AddComponent<TimerUpdater>();
        engine::SceneObject& object = InactiveObject("Providers");
        object.AddComponent<ApplicationSessionEventProvider>();
        AddLaunchCounters(object);
        ads = AddReadyAds(object);
        iap = object.AddComponent<DebugIAPManager>();
        adUsage = AddPersisted<AdUsageAnalyticsProvider>(object, "AdUsage");
        iapUsage = AddPersisted<IAPUsageAnalyticsProvider>(object, "IapUsage");
        days = AddPersisted<CalendarDaysVisitedProvider>(object, "Days");
        user = object.AddComponent<UserDataProvider>();
        object.SetActive(true);
        engine::SceneObject& dispatcherObject = InactiveObject("UserEvents");
        dispatcherObject.AddComponent<UserAnalyticsDispatcher>();
        listener = dispatcherObject.AddComponent<RecordingListener>();
        // This listener sits on a child object, so the tests also cover delivery below the
        // dispatcher's own object.
        secondListener = runtime->CreateObject("Second", &dispatcherObject).AddComponent<RecordingListener>();
        dispatcherObject.SetActive(true);
        RunFrame();
    }
    // The user-data updates received so far, as "key=value" ("TotalInGameTime" without
    // its value, which every send adds).
    std::vector<std::string> Updates() const
    {
        std::vector<std::string> updates;
        for (const auto& call : listener->calls) {
            if (call.operation != "user") continue;
            const std::string key = call.event["user"];
            // The value is written as JSON, so strings keep their quotes: Currency="USD" but
            // FSImpression=2.
            updates.push_back(key == "TotalInGameTime" ? key : key + "=" + call.event["value"].dump());
        }
        return updates;
    }
    void Relaunch(const char* utcStart)
    {
        // The quit comes first so that the session end can save and send; a test for a killed run
        // calls NewRuntime directly instead.
        runtime->NotifyApplicationQuit();
        NewRuntime();
        Build(utcStart);
    }

    DebugAdsManager* ads = nullptr;
    DebugIAPManager* iap = nullptr;
    AdUsageAnalyticsProvider* adUsage = nullptr;
    IAPUsageAnalyticsProvider* iapUsage = nullptr;
    CalendarDaysVisitedProvider* days = nullptr;
    UserDataProvider* user = nullptr;
    RecordingListener* listener = nullptr;
    RecordingListener* secondListener = nullptr;
};

TEST_F(UserDataTest, TheLaunchValuesGoOutTogetherAtTheTimersFirstStep)
{
    Build();
    RunSeconds(2.9f);
    EXPECT_TRUE(Updates().empty());
    // Takes the time from 2.9 s to 3.1 s, past the timer's first step, so the batch cannot have
    // left earlier than about 3 s after the launch.
    RunSeconds(0.2f);
    EXPECT_EQ(Updates(),
              (std::vector<std::string>{"UniqueDays=1", "TotalSessionCount=1", "Cohort=0", "TotalInGameTime"}));
    // The in-game time closes this batch, so the last call holds it. It was taken at the send, and
    // whole seconds may have moved on by one since.
    const int sentInGameTime = listener->calls.back().event["value"];
    EXPECT_NEAR(sentInGameTime, InGameTimeProvider::Instance()->TotalInGameTime(), 1);
    // Every listener gets the whole batch, one call per key.
    ASSERT_EQ(secondListener->calls.size(), listener->calls.size());
    for (std::size_t i = 0; i < listener->calls.size(); ++i) {
        EXPECT_EQ(secondListener->calls[i].event, listener->calls[i].event);
    }
}

TEST_F(UserDataTest, ChangesWithinTheCooldownWaitAndKeepTheirLatestValue)
{
    Build();
    RunSeconds(3.1f);  // the launch batch
    listener->calls.clear();
    RunSeconds(0.5f);
    ads->ShowDebugFS();  // 0.5 s after a send: waits
    RunSeconds(1.0f);
    ads->ShowDebugFS();
    EXPECT_TRUE(Updates().empty());
    RunSeconds(3.0f);  // the next timer step more than 2 s after the send
    // Both interstitials fall into one wait, so a single update with the latest count goes out and
    // the value 1 is never sent.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"FSImpression=2", "TotalInGameTime"}));
    EXPECT_EQ(Stored("AdUsage"), "_totalFSImpression!2;_totalRVImpression!0;_totalRVCompleted!0;");
}

TEST_F(UserDataTest, WhatWaitsInTheCooldownGoesOutAtTheSessionEnd)
{
    Build();
    RunSeconds(3.1f);  // the launch batch
    listener->calls.clear();
    ads->ShowDebugFS();  // just after a send: waits
    RunSeconds(0.5f);
    EXPECT_TRUE(Updates().empty());
    runtime->NotifyApplicationQuit();
    // Half a second after a send the cooldown is still running, so the quit has to send
    // regardless; otherwise the value would be lost with the process.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"FSImpression=1", "TotalInGameTime"}));
    EXPECT_TRUE(user->PendingParameters().IsEmpty());
}

TEST_F(UserDataTest, ARewardedVideoCountsItsImpressionAndOnlyARewardCountsACompletion)
{
    Build();
    ads->ShowDebugRV_WithoutReward();
    ads->ShowDebugRV_WithReward();
    RunSeconds(1.5f);
    // Read from the provider directly, since 1.5 s after the launch no batch has gone out yet.
    // Both videos count as shown, but only the one with a reward as completed.
    EXPECT_EQ(adUsage->TotalRVImpression(), 2);
    EXPECT_EQ(adUsage->TotalRVCompleted(), 1);
}

TEST_F(UserDataTest, ASuccessfulPurchaseIsSavedAtOnceAndSurvivesARelaunch)
{
    Build();
    RunSeconds(3.1f);
    listener->calls.clear();
    iap->TestIAPPurchasingProcessedFail();
    EXPECT_EQ(iapUsage->TotalIAPSpent(), 0.0f);
    RunSeconds(3.0f);
    // Not even the in-game time goes out: it accompanies other changes and does not cause a send
    // by itself.
    EXPECT_TRUE(Updates().empty());  // a failed purchase changes and sends nothing
    iap->TestIAPPurchasingProcessedSuccess();
    EXPECT_EQ(Stored("IapUsage"), "_totalIAPSpent!2.9900000;");
    // Sent at once, because the last batch is about 3 s old. Updates are grouped by kind, integers
    // before floats before strings, so the in-game time comes ahead of the amount that caused the
    // send.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"TotalInGameTime", "TotalIAPSpent=2.99", "Currency=\"USD\""}));

    NewRuntime();  // killed: no quit notification, nothing saved on the way out
    Build();
    EXPECT_FLOAT_EQ(iapUsage->TotalIAPSpent(), 2.99f);
    // Only the amount is stored, so the currency is unknown again after a relaunch.
    EXPECT_FALSE(iapUsage->CurrencyCode().has_value());
}

TEST_F(UserDataTest, ALevelUpSendsTheNewLevelNumberAndTheInLevelTotal)
{
    Build();
    RunSeconds(3.1f);
    listener->calls.clear();
    Signals().LevelStartEvent.Raise(0);
    RunSeconds(2.5f);
    Signals().LevelCompletedEvent.Raise(0);
    // Signals count levels from 0 and the update from 1: winning level 0 makes level 2 the current
    // one. The 2.5 s in the level are sent as 2, and the cooldown since the launch batch is
    // already over.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"CurrentLevel=2", "TotalInLevelTime=2", "TotalInGameTime"}));
    RunSeconds(2.1f);
    Signals().LevelFailEvent.Raise(0);
    // Three updates came from the win and two from the failure, which is sent at once because 2.1
    // s is just past the cooldown.
    EXPECT_EQ(Updates().size(), 5u);
}

TEST_F(UserDataTest, GameCodeAddsItsOwnValues)
{
    Build();
    RunSeconds(3.1f);
    listener->calls.clear();
    // The string is built explicitly because a bare literal converts to bool by a standard
    // conversion, which C++ prefers over the conversion to std::string.
    UserDataProvider::AddUserData("Shop", std::string("Open"));
    UserDataProvider::AddUserData("Volume", 0.5f);
    UserDataProvider::AddUserData("Music", true);
    RunSeconds(3.0f);
    // Shop was added first but comes last: the batch runs through integers, floats, booleans and
    // strings in that order.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"TotalInGameTime", "Volume=0.5", "Music=true", "Shop=\"Open\""}));
}

TEST_F(UserDataTest, AValueThatIsNoNumberIsRefusedWithAWarning)
{
    Build();
    RunSeconds(3.1f);
    listener->calls.clear();
    for (const float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
        UserDataProvider::AddUserData("Volume", value);
    }
    RunSeconds(3.0f);
    // A refused value leaves nothing pending, so it does not trigger a batch with the in-game time
    // either.
    EXPECT_TRUE(Updates().empty());
    EXPECT_TRUE(user->PendingParameters().IsEmpty());
    // One warning for each refused value, even though the key is the same.
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "user value 'Volume' is nan"));
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "user value 'Volume' is -inf"));
}

TEST_F(UserDataTest, ALaunchCountsANewDayOnAnotherDayOfTheMonthOrMoreThanADayLater)
{
    struct Launch {
        const char* utc;
        int days;
    };
    // The last counted launch was on the 5th at 01:00.
    for (const Launch& launch : {Launch{"2026-03-05T23:00:00Z", 1}, Launch{"2026-03-06T00:30:00Z", 2},
                                 Launch{"2026-04-05T01:00:00Z", 2}, Launch{"2026-03-06T01:00:01Z", 2}}) {
        // Written again for each case, because the launch before has replaced the date and perhaps
        // the count.
        engine::Preferences::SetString("Days", "_lastRunDateStr!03/05/2026 01:00:00;_daysVisited!1;");
        Build(launch.utc);
        EXPECT_EQ(days->DaysVisited(), launch.days) << launch.utc;
        NewRuntime();
    }
}

TEST_F(UserDataTest, TheFirstLaunchCountsOneDayAndStoresItsMoment)
{
    Build("2026-03-05T01:00:00Z");
    EXPECT_EQ(days->DaysVisited(), 1);
    EXPECT_EQ(Stored("Days"), "_lastRunDateStr!03/05/2026 01:00:00;_daysVisited!1;");
    Relaunch("2026-03-05T01:30:00Z");
    // Half an hour later on the same date adds nothing.
    EXPECT_EQ(days->DaysVisited(), 1);
}

TEST_F(UserDataTest, AMissingOrDamagedLastLaunchDateCountsANewDayAndKeepsTheCount)
{
    struct StoredDate {
        const char* text;
        bool warned;
    };
    // "Nil" is a missing text, as on a fresh install; anything else that is no date is
    // reported.
    for (const StoredDate& stored : {StoredDate{"_lastRunDateStr!yesterday;_daysVisited!7;", true},
                                     StoredDate{"_lastRunDateStr!Nil;_daysVisited!7;", false}}) {
        // Drops the first case's warning, which would otherwise be found again in the "Nil" case
        // that must stay quiet.
        engine::Log::ClearCaptured();
        engine::Preferences::SetString("Days", stored.text);
        Build();
        // Without a usable date the launch counts as a new day, but on top of the stored 7 and not
        // from 0.
        EXPECT_EQ(days->DaysVisited(), 8) << stored.text;
        EXPECT_EQ(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "_lastRunDateStr"), stored.warned)
            << stored.text;
        // The bad date is replaced by this launch's time, the default start of Build, so the next
        // launch can compare again.
        EXPECT_EQ(Stored("Days"), "_lastRunDateStr!01/01/2026 00:00:00;_daysVisited!8;");
        NewRuntime();
    }
}

TEST(CalendarDaysVisitedProvider, DatesReadBackInTheirInvariantForm)
{
    const auto moment = CalendarDaysVisitedProvider::ParseInvariant("12/31/2025 23:59:59");
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(CalendarDaysVisitedProvider::FormatInvariant(*moment), "12/31/2025 23:59:59");
    // Reading accepts single digits for month, day and hour, although the stored form above has
    // two.
    EXPECT_TRUE(CalendarDaysVisitedProvider::ParseInvariant("1/5/2026 1:00:00").has_value());
    // Besides the empty text these are a day and a month that do not exist, hour 24, text left
    // over after a valid date, and the ISO form, which is not the stored one.
    for (const char* bad : {"", "02/30/2026 00:00:00", "13/01/2026 00:00:00", "01/01/2026 24:00:00",
                            "01/01/2026 00:00:00 extra", "2026-01-01T00:00:00Z"}) {
        EXPECT_FALSE(CalendarDaysVisitedProvider::ParseInvariant(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace TeskWorks::Analytics::Testing
