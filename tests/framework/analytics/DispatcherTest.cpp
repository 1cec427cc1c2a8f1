// The game-event dispatchers: listener discovery, the events and parameters they build,
// the placements they record, and the publisher listener.

#include "AnalyticsTestSupport.h"

#include "engine/platform/PublisherSdk.h"
#include "framework/analytics/AdsAnalyticsDispatcher.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/DebugIAPManager.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/GenericAnalyticsDispatcher.h"
#include "framework/analytics/IAPAnalyticsDispatcher.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/LevelAnalyticsDispatcher.h"
#include "framework/analytics/PellarAnalyticsListener.h"
#include "framework/analytics/PlacementDistributionCollecter.h"
#include "framework/analytics/UserDataProvider.h"
#include "support/ScratchDirectory.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace TeskWorks::Analytics::Testing {
namespace {

using engine::Json;
using Placements = std::vector<DistributionPlacements>;

// The analytics objects of the game scene, small: providers, debug services, and one
// dispatcher of each kind with a recording listener below it.
class DispatcherTest : public AnalyticsTest {
protected:
    // Call this before using any of the pointers below, and again after NewRuntime, which destroys
    // the objects they point to. Providers are activated before the dispatchers that refer to
    // them.
    void Build(bool withCollecter = false)
    {
        // The object stays inactive while it is filled, so the creation steps of its components
        // run only once all of them are present and their fields are set.
        engine::SceneObject& providers = InactiveObject("Providers");
        providers.AddComponent<ApplicationSessionEventProvider>();
        inGame = AddPersisted<InGameTimeProvider>(providers, "InGameTimeProvider");
        inLevel = AddPersisted<InLevelTimeProvider>(providers, "InLevelTimeProvider");
        distribution = AddPersisted<EventDistributionProvider>(providers, "EventDistributionProvider");
        providers.AddComponent<UserDataProvider>();
        helper = providers.AddComponent<CommonAnalyticsParamHelper>();
        // Left out by default because the level dispatcher already records level placements; with
        // both in place a level start is counted twice.
        if (withCollecter) providers.AddComponent<PlacementDistributionCollecter>();
        ads = AddReadyAds(providers);
        SetField<std::string>(*ads, "_FS_Placement", "LevelEnd");
        SetField<std::string>(*ads, "_RV_Placement", "DoubleCoins");
        iap = providers.AddComponent<DebugIAPManager>();
        providers.SetActive(true);

        levels = Dispatcher<LevelAnalyticsDispatcher>("LevelEvents");
        // Set before activation, like the helper. Of the three dispatchers only this one is handed
        // the distribution provider here; the shown ads reach the placement list without a field
        // set in this fixture.
        SetField<engine::Ref<EventDistributionProvider>>(*levels.dispatcher, "_eventDistributionProvider",
                                                         distribution);
        levels.Activate();
        adEvents = Dispatcher<AdsAnalyticsDispatcher>("AdEvents");
        adEvents.Activate();
        purchases = Dispatcher<IAPAnalyticsDispatcher>("PurchaseEvents");
        purchases.Activate();
        RunFrame();  // first frame: the session starts
    }

    // A dispatcher with the listener that records what it sends. Both belong to the runtime, so
    // these pointers end with it.
    template <class D>
    struct Wired {
        D* dispatcher = nullptr;
        RecordingListener* listener = nullptr;
        // Activation runs the dispatcher's search for listeners, so the listener and the fields
        // have to be in place by then.
        void Activate() { dispatcher->Owner().SetActive(true); }
    };
    // Returns the dispatcher still inactive, so the caller can set further fields before Activate.
    template <class D>
    Wired<D> Dispatcher(const std::string& name)
    {
        engine::SceneObject& object = InactiveObject(name);
        Wired<D> wired;
        wired.dispatcher = object.AddComponent<D>();
        SetField<engine::Ref<CommonAnalyticsParamHelper>>(*wired.dispatcher, "_commonAnalyticsParamHelper", helper);
        // The listener sits on a child object, where the dispatcher finds it by searching its own
        // hierarchy.
        wired.listener = runtime->CreateObject("Listener", &object).AddComponent<RecordingListener>();
        return wired;
    }

    // Null until Build has run. The runtime owns the components; these pointers only give the
    // tests access to them.
    InGameTimeProvider* inGame = nullptr;
    InLevelTimeProvider* inLevel = nullptr;
    EventDistributionProvider* distribution = nullptr;
    CommonAnalyticsParamHelper* helper = nullptr;
    DebugAdsManager* ads = nullptr;
    DebugIAPManager* iap = nullptr;
    Wired<LevelAnalyticsDispatcher> levels;
    Wired<AdsAnalyticsDispatcher> adEvents;
    Wired<IAPAnalyticsDispatcher> purchases;
};

TEST_F(DispatcherTest, LevelEventsCarryTheCommonSetTheDurationAndTheOneBasedLevel)
{
    Build();
    // Event times are whole seconds with the fraction cut off, so 59.9 is sent as 59. After 37.8
    // more seconds the clock is at 97.7 and the level at 37.8, sent as 97 and 37.
    SetField<double>(*inGame, "_totalInGameTime", 59.9);
    Signals().LevelStartEvent.Raise(4);
    const RecordingListener::Call* start = levels.listener->Last("Level_Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->levelIndex, 4);
    // The whole text is compared, so the order of the keys counts too: the common set comes first
    // and CurrentLevel last. A start carries no Duration, and the raised index 4 is sent as level
    // 5.
    EXPECT_EQ(start->event.dump(),
              R"({"event":"Level_Start","ints":{"Cohort":0,"CurrentMoney":0,"TotalInGameTime":59,"CurrentLevel":5},)"
              R"("floats":{},"bools":{},"strings":{}})");

    RunSeconds(37.8f);
    Signals().LevelCompletedEvent.Raise(4);
    RunSeconds(2.0f);  // the duration stays until the next start
    Signals().LevelFailEvent.Raise(4);
    const Json& ints = levels.listener->Last("Level_Compete")->event["ints"];
    EXPECT_EQ(ints.dump(), R"({"Cohort":0,"CurrentMoney":0,"TotalInGameTime":97,"Duration":37,"CurrentLevel":5})");
    // Two seconds have passed since the level was completed, but its clock stopped there, so the
    // failure still reports 37.
    EXPECT_EQ(levels.listener->Last("Level_Fail")->event["ints"]["Duration"], 37);
    EXPECT_EQ(levels.listener->Names(), (std::vector<std::string>{"Level_Start", "Level_Compete", "Level_Fail"}));
    EXPECT_EQ(inLevel->CurrentLevelDuration(), 37);
}

TEST_F(DispatcherTest, ListenersAreTheActiveOnesFoundAtCreationInHierarchyOrder)
{
    engine::SceneObject& root = InactiveObject("LevelEvents");
    auto* dispatcher = root.AddComponent<LevelAnalyticsDispatcher>();
    auto* own = root.AddComponent<RecordingListener>();
    engine::SceneObject& child = runtime->CreateObject("Child", &root);
    // Placed two levels down, to show that the search goes deeper than direct children.
    auto* nested = runtime->CreateObject("Grandchild", &child).AddComponent<RecordingListener>();
    engine::SceneObject& hidden = runtime->CreateObject("Hidden", &root);
    auto* inactive = hidden.AddComponent<RecordingListener>();
    hidden.SetActive(false);
    // The search for listeners happens here, once. The hidden object is inactive at this moment
    // and is passed over; neither activating it afterwards nor adding another listener changes the
    // list.
    root.SetActive(true);
    hidden.SetActive(true);
    auto* late = runtime->CreateObject("Late", &root).AddComponent<RecordingListener>();

    ASSERT_EQ(dispatcher->Listeners().size(), 2u);
    // The dispatcher's own object comes before the objects below it, and events go out in this
    // order.
    EXPECT_EQ(dispatcher->Listeners()[0].Get(), own);
    EXPECT_EQ(dispatcher->Listeners()[1].Get(), nested);
    Signals().LevelStartEvent.Raise(0);
    EXPECT_EQ(own->calls.size(), 1u);
    EXPECT_EQ(nested->calls.size(), 1u);
    EXPECT_TRUE(inactive->calls.empty());
    EXPECT_TRUE(late->calls.empty());
}

TEST_F(DispatcherTest, ADispatcherWithoutListenersOrHelperBuildsTheEventAndCallsNobody)
{
    engine::SceneObject& root = InactiveObject("LevelEvents");
    auto* dispatcher = root.AddComponent<LevelAnalyticsDispatcher>();
    root.SetActive(true);
    EXPECT_TRUE(dispatcher->Listeners().empty());
    Signals().LevelStartEvent.Raise(0);
    Signals().LevelCompletedEvent.Raise(0);
    // Building and sending an event with an empty listener list must not raise an error that the
    // runtime has to catch.
    EXPECT_EQ(runtime->GuardedErrorCount(), 0);
}

TEST_F(DispatcherTest, ADispatcherWithoutItsHelperSendsWithoutTheCommonSetAndWarnsOnce)
{
    engine::SceneObject& root = InactiveObject("LevelEvents");
    auto* dispatcher = root.AddComponent<LevelAnalyticsDispatcher>();
    auto* listener = root.AddComponent<RecordingListener>();
    root.SetActive(true);
    Signals().LevelStartEvent.Raise(0);
    Signals().LevelCompletedEvent.Raise(0);
    Signals().LevelStartEvent.Raise(1);
    ASSERT_EQ(listener->calls.size(), 3u);
    // Without the helper the common values such as Cohort are missing, but the level number is
    // added by the dispatcher itself and still goes out.
    EXPECT_EQ(listener->calls[0].event["ints"].dump(), R"({"CurrentLevel":1})");
    // Three events were sent, yet there is one warning: a missing helper is reported the first
    // time and not for every event.
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(engine::Log::ContainsCaptured(
        engine::LogLevel::Warning, "LevelAnalyticsDispatcher on 'LevelEvents' has no CommonAnalyticsParamHelper"));
}

TEST_F(DispatcherTest, ThePublisherListenerReportsTheOneBasedLevelInEventOrder)
{
    const auto directory = testsupport::ScratchDirectory("analytics-publisher") / "data";
    // The directory is set before the publisher service starts, so that its records are written to
    // publisher.jsonl in there, where the test reads them back.
    engine::Application::SetDataDirectory(directory);
    engine::PublisherSdk::Initialize(nullptr);
    engine::SceneObject& object = InactiveObject("PublisherEvents");
    auto* dispatcher = object.AddComponent<LevelAnalyticsDispatcher>();
    object.AddComponent<PellarAnalyticsListener>();
    object.SetActive(true);

    Signals().LevelStartEvent.Raise(0);
    Signals().LevelFailEvent.Raise(0);
    Signals().LevelStartEvent.Raise(0);
    Signals().LevelCompletedEvent.Raise(0);
    std::vector<std::pair<std::string, int>> records;
    std::ifstream lines(directory / "publisher.jsonl");
    for (std::string line; std::getline(lines, line);) {
        const Json r = Json::parse(line);
        // Records without a level are skipped, so the comparison covers the level events alone.
        if (r.contains("level")) records.emplace_back(r["event"], r["level"]);
    }
    // The data directory is a setting of the whole program; left in place, it would make later
    // tests write files where they expect none.
    engine::Application::SetDataDirectory({});
    std::filesystem::remove_all(directory);
    EXPECT_EQ(records, (std::vector<std::pair<std::string, int>>{
                           {"level_started", 1}, {"level_failed", 1}, {"level_started", 1}, {"level_completed", 1}}));
}

TEST_F(DispatcherTest, AFullPlacementListSendsTheEntryEventBeforeTheLevelEvent)
{
    Build();
    // Empty means that the entry event never came, which a plain count of 0 could not tell apart
    // from an entry event sent before any level event.
    std::optional<std::size_t> levelEventsAtEntry;
    distribution->EntryEvent.Subscribe(
        [&](EventDistributionInfo) { levelEventsAtEntry = levels.listener->calls.size(); });
    // The interstitial, the direct addition and the level start give three placements, and the
    // last one fills the list. The count taken at the entry event is 0 because the placement is
    // recorded before the listeners get Level_Start; the interstitial went to the ad listener and
    // does not count here.
    ads->ShowDebugFS();
    distribution->AddPlacement(DistributionPlacements::LvlCpl);
    Signals().LevelStartEvent.Raise(0);
    ASSERT_TRUE(levelEventsAtEntry.has_value());
    EXPECT_EQ(*levelEventsAtEntry, 0u);
    EXPECT_EQ(levels.listener->Names(), std::vector<std::string>{"Level_Start"});
    EXPECT_EQ(distribution->CurrentDistributionInfo().Placements(),
              (Placements{DistributionPlacements::Fs, DistributionPlacements::LvlCpl, DistributionPlacements::LvlSrt}));
}

TEST_F(DispatcherTest, InterstitialsGiveShownThenClosedOneRealSecondLaterAndOnlyTheShowIsAPlacement)
{
    Build();
    ads->ShowDebugFS();
    EXPECT_EQ(adEvents.listener->Names(), std::vector<std::string>{"FSShown"});
    // The two waits fall on either side of the one-second close: nothing new after 0.9 seconds,
    // and the closed event by 1.1.
    RunSeconds(0.9f);
    EXPECT_EQ(adEvents.listener->Names().size(), 1u);
    RunSeconds(0.2f);
    EXPECT_EQ(adEvents.listener->Names(), (std::vector<std::string>{"FSShown", "FSClosed"}));
    // The placement text is the one Build put into the ads manager's field, and the closed event
    // carries it as well.
    EXPECT_EQ(adEvents.listener->calls[1].event.dump(),
              R"({"event":"FSClosed","ints":{"Cohort":0},"floats":{},"bools":{},"strings":{"Placement":"LevelEnd"}})");
    EXPECT_EQ(distribution->CurrentDistributionInfo().Placements(), Placements{DistributionPlacements::Fs});
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "Debug FS Closed"));
}

TEST_F(DispatcherTest, ARewardedVideoClosedWithoutTheRewardSendsNothingMore)
{
    Build();
    ads->ShowDebugRV_WithoutReward();
    // Long enough for the video to close. The closing is logged, but without a reward no event
    // follows it.
    RunSeconds(1.1f);
    EXPECT_EQ(adEvents.listener->Names(), std::vector<std::string>{"RVShown"});
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "Debug RV Closed, isRewarded: False"));
    ads->ShowDebugRV_WithReward();
    RunSeconds(1.1f);
    EXPECT_EQ(adEvents.listener->Names(), (std::vector<std::string>{"RVShown", "RVShown", "RVCompleted"}));
    // Both shows count as placements whether or not they were rewarded, and RVCompleted adds none
    // of its own.
    EXPECT_EQ(distribution->CurrentDistributionInfo().Placements(),
              (Placements{DistributionPlacements::Rv, DistributionPlacements::Rv}));
}

TEST_F(DispatcherTest, RefusedShowsOnlyWarn)
{
    struct Case {
        bool noAds, fsReady, rvAvailable;
        const char* fsWarning;
        const char* rvWarning;
    };
    // In the first case both ads are ready, so only the purchase can refuse them; in the second
    // nothing is purchased and the missing ads are the reason.
    for (const Case& c : {Case{true, true, true, "NoAds is purchased", "NoAds is purchased"},
                          Case{false, false, false, "FS is not available", "RV is not available"}}) {
        // Each pass needs new objects, because the runtime of the pass before was replaced at the
        // end of the loop.
        Build();
        SetField<bool>(*ads, "_isNoAdsPurchased", c.noAds);
        SetField<bool>(*ads, "_isFSReady", c.fsReady);
        SetField<bool>(*ads, "_isRVAvailable", c.rvAvailable);
        // Clears what building and the earlier pass logged, so the warnings found below come from
        // these two calls.
        engine::Log::ClearCaptured();
        ads->ShowDebugFS();
        ads->ShowDebugRV_WithReward();
        // Waits past the one-second close, so that a late closed or completed event would be
        // noticed too.
        RunSeconds(1.5f);
        EXPECT_TRUE(adEvents.listener->calls.empty()) << c.fsWarning;
        EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, c.fsWarning));
        EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, c.rvWarning));
        NewRuntime();
    }
}

TEST_F(DispatcherTest, EveryPurchaseAttemptSendsIAPWithItsRecord)
{
    Build();
    iap->TestIAPPurchasingProcessedSuccess();
    // A failed purchase is sent under the same event name as a successful one; only IsPurchased
    // and FailReason tell them apart.
    iap->TestIAPPurchasingProcessedFail();
    ASSERT_EQ(purchases.listener->calls.size(), 2u);
    EXPECT_EQ(purchases.listener->calls[0].event.dump(),
              R"({"event":"IAP","ints":{"Cohort":0},"floats":{"Price":2.99},"bools":{"IsPurchased":true},)"
              R"("strings":{"Name":"NoAds","Currency":"USD","FailReason":"","Placement":"TestPlacement"}})");
    EXPECT_EQ(purchases.listener->calls[1].event["bools"]["IsPurchased"], false);
    EXPECT_EQ(purchases.listener->calls[1].event["strings"]["FailReason"], "UserCancelled");
}

TEST_F(DispatcherTest, TestPurchasesDoNothingWhileNobodySubscribes)
{
    engine::SceneObject& object = InactiveObject("Iap");
    auto* manager = object.AddComponent<DebugIAPManager>();
    object.SetActive(true);
    int seen = 0;
    // With no subscriber this purchase is lost and not kept for later, so the count below is 1 and
    // comes from the failed purchase alone. A failure is raised to subscribers just like a
    // success.
    manager->TestIAPPurchasingProcessedSuccess();
    manager->IAPPurchasingProcessedEvent().Subscribe([&](IAPPurchasingInfo) { ++seen; });
    manager->TestIAPPurchasingProcessedFail();
    EXPECT_EQ(seen, 1);
}

TEST_F(DispatcherTest, CustomEventsGoThroughTheFirstRegisteredDispatcherOnly)
{
    // The call is harmless without a dispatcher, and the event is not queued: its name is absent
    // from the list the first listener receives later.
    GenericAnalyticsDispatcher::CustomEvent("Dropped");  // none registered yet
    Build();
    auto first = Dispatcher<GenericAnalyticsDispatcher>("CustomEvents");
    first.Activate();
    auto second = Dispatcher<GenericAnalyticsDispatcher>("MoreCustomEvents");
    second.Activate();
    // After this frame the second dispatcher is gone from its object, while the first stays
    // registered and receives the static calls.
    RunFrame();
    EXPECT_EQ(second.dispatcher->Owner().GetComponent<GenericAnalyticsDispatcher>(), nullptr);
    EXPECT_EQ(GenericAnalyticsDispatcher::Registered(), first.dispatcher);

    auto bag = std::make_shared<AnalyticsParameters>();
    bag->AddString("Where", "Shop");
    // The default parameters are written into the caller's own bag, which is why Cohort can be
    // found in it afterwards. A bag used for another event would carry them along.
    GenericAnalyticsDispatcher::CustomEventWithDefaultParams("ShopOpened", bag);
    GenericAnalyticsDispatcher::CustomEvent("Plain");
    EXPECT_TRUE(bag->Ints().ContainsKey("Cohort"));
    EXPECT_EQ(first.listener->Names(), (std::vector<std::string>{"ShopOpened", "Plain"}));
    // CustomEvent adds no defaults, so an event sent without parameters has an empty set of
    // integers.
    EXPECT_EQ(first.listener->calls[1].event["ints"], Json::object());
    EXPECT_TRUE(second.listener->calls.empty());
}

TEST_F(DispatcherTest, BothPlacementFeedersRecordALevelStartTwice)
{
    Build(/*withCollecter*/ true);
    RunFrame();  // the collecter subscribes before its first frame
    Signals().LevelStartEvent.Raise(0);
    // One raise gives two equal entries, one from the level dispatcher and one from the collecter.
    // The list keeps duplicates, so using both feeders fills it twice as fast with level starts.
    EXPECT_EQ(distribution->CurrentDistributionInfo().Placements(),
              (Placements{DistributionPlacements::LvlSrt, DistributionPlacements::LvlSrt}));
}

}  // namespace
}  // namespace TeskWorks::Analytics::Testing
