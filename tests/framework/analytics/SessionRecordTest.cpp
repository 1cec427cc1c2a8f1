// Session records and the session events: "FirstRun", "Session", "EED", "XED".

#include "AnalyticsTestSupport.h"

#include "engine/platform/JsonRecord.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/SessionAnalyticsDispatcher.h"
#include "framework/analytics/SessionDataProvider.h"
#include "framework/analytics/UserDataProvider.h"

namespace TeskWorks::Analytics::Testing {
namespace {

// Follows session and placement records from the signals that change them, through the
// preferences, to the events a recording listener receives. The build step activates the providers
// on one object first, then the dispatcher with its listener on a second, and runs a frame. A
// session end stores the records; a resume after a short absence takes them up again, while a long
// absence or a relaunch sends them as events. Tests look at the current data, the stored text and
// the names and parameters of the sent events.
class SessionRecordTest : public AnalyticsTest {
protected:
    void Build()
    {
        engine::SceneObject& object = InactiveObject("Providers");
        object.AddComponent<ApplicationSessionEventProvider>();
        AddLaunchCounters(object);
        // Placed before the session data provider on purpose: the tests expect "XED" ahead of
        // "Session", and that order follows the order of creation.
        distribution = AddPersisted<EventDistributionProvider>(object, "Distribution");
        sessions = AddPersisted<SessionDataProvider>(object, "Sessions");
        object.AddComponent<UserDataProvider>();
        auto* helper = object.AddComponent<CommonAnalyticsParamHelper>();
        ads = AddReadyAds(object);
        object.SetActive(true);
        engine::SceneObject& dispatcherObject = InactiveObject("SessionEvents");
        auto* dispatcher = dispatcherObject.AddComponent<SessionAnalyticsDispatcher>();
        // The helper reference is set while the object is still inactive, so the dispatcher has it
        // from its first activation on.
        SetField<engine::Ref<CommonAnalyticsParamHelper>>(*dispatcher, "_commonAnalyticsParamHelper", helper);
        listener = dispatcherObject.AddComponent<RecordingListener>();
        // The dispatcher wakes up after the providers, yet the relaunch test expects records
        // pending from the previous run to reach it. Providers must therefore not send them before
        // this point.
        dispatcherObject.SetActive(true);
        RunFrame();
    }
    std::vector<std::string> SessionNames() const
    {
        std::vector<std::string> names;
        for (const std::string& name : listener->Names()) {
            // Keeps the order of arrival and drops other event names, so the tests can compare
            // whole sequences without listing unrelated events.
            if (name == "FirstRun" || name == "Session" || name == "XED" || name == "EED") names.push_back(name);
        }
        return names;
    }

    SessionDataProvider* sessions = nullptr;
    EventDistributionProvider* distribution = nullptr;
    DebugAdsManager* ads = nullptr;
    RecordingListener* listener = nullptr;
};

TEST(SessionData, TheJsonFormHasEveryFieldInOrderWithoutSpaces)
{
    SessionData data;
    data.sessionDuration = 250;
    data.levelsCompleted = 3;
    data.rvCompletedCount = 1;
    // Compared as text because order and spacing are part of the stored form; the seven fields
    // that were not set must still appear as 0.
    EXPECT_EQ(engine::JsonRecord::ToJson(data),
              R"({"cohorts":0,"sessionDuration":250,"sessionPlaytime":0,"levelsCompleted":3,"moneySpent":0,)"
              R"("moneyEarned":0,"currentMoney":0,"interstitialImpressionCount":0,"rvImpressionCount":0,)"
              R"("rvCompletedCount":1})");
}

TEST_F(SessionRecordTest, TheFirstLaunchSendsFirstRunOnceAndNothingPending)
{
    Build();
    EXPECT_EQ(SessionNames(), std::vector<std::string>{"FirstRun"});
    EXPECT_EQ(listener->calls[0].event["ints"].dump(), R"({"Cohort":0})");
}

TEST_F(SessionRecordTest, AShortPauseContinuesTheRecordAndALongOneReportsIt)
{
    Build();
    ads->ShowDebugFS();
    ads->ShowDebugRV_WithoutReward();
    Signals().LevelCompletedEvent.Raise(0);
    RunSeconds(2);
    // 60 s is within the grace period: no event goes out, and the counters gathered so far stay in
    // the current record.
    Away(60);
    EXPECT_EQ(SessionNames(), std::vector<std::string>{"FirstRun"});
    EXPECT_EQ(sessions->CurrentSessionData().interstitialImpressionCount, 1);

    ads->ShowDebugRV_WithReward();
    RunSeconds(2);
    Away(200);
    // Within one session start the two go out in the creation order of their providers.
    ASSERT_EQ(SessionNames(), (std::vector<std::string>{"FirstRun", "XED", "Session"}));
    // The 260 s in the background count in no time.
    const engine::Json& ints = listener->Last("Session")->event["ints"];
    // Two stretches of 2 s give the 4 s. The two rewarded videos, one before and one after the
    // short pause, give two impressions, but only the second was completed. The level and the
    // interstitial from before the short pause are still counted, which shows that the record was
    // continued.
    EXPECT_EQ(ints.dump(),
              R"({"Cohort":0,"CurrentMoney":0,"TotalInGameTime":4,"SessionDuration":4,"SessionPlaytime":0,)"
              R"("LevelsCompleted":1,"MoneySpent":0,"MoneyEarned":0,"InterstitialCount":1,"RvImpressionCount":2,)"
              R"("RvCompletedCount":1})");
    // The counters go on growing over the launch.
    ads->ShowDebugFS();
    EXPECT_EQ(sessions->CurrentSessionData().interstitialImpressionCount, 2);
    EXPECT_EQ(sessions->CurrentSessionData().rvImpressionCount, 2);
}

TEST_F(SessionRecordTest, WhatHappensInTheBackgroundSurvivesTheResume)
{
    Build();
    distribution->AddPlacement(DistributionPlacements::LvlSrt);
    runtime->NotifyApplicationPause(true);
    // An advertisement and a won level between the session's end and its resumption.
    ads->ShowDebugRV_WithReward();
    Signals().LevelCompletedEvent.Raise(0);
    distribution->AddPlacement(DistributionPlacements::LvlCpl);
    RunSeconds(10);
    runtime->NotifyApplicationPause(false);
    // The record stored at the pause still had 0 here. A resume that loaded it over the current
    // data would turn this 1 back into 0.
    EXPECT_EQ(sessions->CurrentSessionData().levelsCompleted, 1);
    EXPECT_EQ(sessions->CurrentSessionData().rvImpressionCount, 1);
    // The resume empties both stored fields, so a continued session cannot be reported as an ended
    // one at the next launch.
    EXPECT_EQ(Stored("Sessions"), "_sessionDataJson!;");
    EXPECT_EQ(Stored("Distribution"), "_distributionInfoJson!;");

    Away(200);
    ASSERT_EQ(SessionNames(), (std::vector<std::string>{"FirstRun", "XED", "Session"}));
    EXPECT_EQ(listener->Last("Session")->event["ints"]["LevelsCompleted"], 1);
    EXPECT_EQ(listener->Last("Session")->event["ints"]["RvImpressionCount"], 1);
    // The list runs from oldest to newest and is padded with "None" in front. LvlSrt came before
    // the pause and LvlCpl during it, so both must have been kept.
    EXPECT_EQ(listener->Last("XED")->event["strings"]["Concat3"], "None,LvlSrt,LvlCpl");
}

TEST_F(SessionRecordTest, ARelaunchReportsTheLastSessionOfThePreviousRun)
{
    Build();
    Signals().LevelCompletedEvent.Raise(0);
    RunSeconds(3);
    runtime->NotifyApplicationQuit();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It leaves the later fields open.
    EXPECT_EQ(Stored("Sessions").rfind("_sessionDataJson!{\"cohorts\":0,\"sessionDuration\":3,", 0), 0u)
        << Stored("Sessions");
    NewRuntime();
    Build();
    // The launch counter has survived in the preferences, so there is no second "FirstRun"; both
    // pending records go out instead.
    EXPECT_EQ(SessionNames(), (std::vector<std::string>{"XED", "Session"}));
    EXPECT_EQ(listener->Last("Session")->event["ints"]["LevelsCompleted"], 1);
    EXPECT_EQ(listener->Last("Session")->event["ints"]["SessionDuration"], 3);
    EXPECT_EQ(Stored("Sessions"), "_sessionDataJson!;");
    // The counters belong to one launch: they go on after a long pause but begin at 0 in a new
    // runtime.
    EXPECT_EQ(sessions->CurrentSessionData().levelsCompleted, 0);
}

TEST_F(SessionRecordTest, TheEntryAndExitEventsCarryTheCommonSetAndThePlacementTexts)
{
    Build();
    EventDistributionProvider::Instance()->AddPlacement(DistributionPlacements::LvlSrt);
    Away(200);
    const engine::Json& xed = listener->Last("XED")->event;
    // With a single placement recorded, the older positions read "None". "Last" is the newest
    // entry, while the joined texts put the newest at the end.
    EXPECT_EQ(xed["strings"].dump(), R"({"Last":"LvlSrt","PreLast":"None","PrePreLast":"None","Concat2":"None,LvlSrt",)"
                                     R"("Concat3":"None,None,LvlSrt"})");
    EXPECT_EQ(xed["ints"].size(), 3u);
    for (auto p : {DistributionPlacements::Fs, DistributionPlacements::Rv, DistributionPlacements::LvlFl}) {
        EventDistributionProvider::Instance()->AddPlacement(p);
    }
    // Three placements made after the new session began fill all three positions, so LvlSrt from
    // the session before does not appear.
    EXPECT_EQ(listener->Last("EED")->event["strings"]["Concat3"], "Fs,Rv,LvlFl");
}

TEST_F(SessionRecordTest, AStoredNilIsNoPendingRecord)
{
    engine::Preferences::SetString("Sessions", "_sessionDataJson!Nil;");
    Build();
    EXPECT_EQ(SessionNames(), std::vector<std::string>{"FirstRun"});
    // "Nil" stands for a missing text and must be skipped quietly, unlike a text that cannot be
    // read.
    EXPECT_FALSE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "_sessionDataJson"));
    Away(200);  // the session end stores a record again
    EXPECT_EQ(SessionNames(), (std::vector<std::string>{"FirstRun", "XED", "Session"}));
}

TEST_F(SessionRecordTest, ADamagedStoredRecordIsReportedAndDropped)
{
    // The field holds valid JSON, but with a string where the record has a number, so it fails on
    // conversion and not on parsing.
    engine::Preferences::SetString("Sessions", "_sessionDataJson!{\"cohorts\":\"x\"};");
    Build();
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "_sessionDataJson"));
    // The unreadable text is removed as well, so the next launch does not meet it again.
    EXPECT_EQ(Stored("Sessions"), "_sessionDataJson!;");
    // The failure must be handled inside the provider and not reach the runtime as an error it had
    // to catch.
    EXPECT_EQ(runtime->GuardedErrorCount(), 0);
}

}  // namespace
}  // namespace TeskWorks::Analytics::Testing
