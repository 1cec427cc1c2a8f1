// The event distribution: its sliding list, the entry and exit events, and their texts.

#include "AnalyticsTestSupport.h"

#include "engine/platform/JsonRecord.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/EventDistributionProvider.h"

namespace TeskWorks::Analytics::Testing {
namespace {

using P = DistributionPlacements;

// The five texts the distribution events carry, in their order.
std::vector<std::string> Texts(const EventDistributionInfo& info)
{
    // GetByLastIndex counts back from the newest placement, while ConcatLastPlacements joins the
    // same entries oldest first. After LvlSrt, Fs, LvlCpl, index 0 gives "LvlCpl" but the pair
    // reads "Fs,LvlCpl".
    return {info.GetByLastIndex(0), info.GetByLastIndex(1), info.GetByLastIndex(2), info.ConcatLastPlacements(2),
            info.ConcatLastPlacements(3)};
}

class DistributionTest : public AnalyticsTest {
protected:
    void Build()
    {
        // The object stays inactive until both handlers are subscribed, because a list stored by
        // an earlier run raises its exit event during start-up and exits would miss it.
        engine::SceneObject& object = InactiveObject("Distribution");
        object.AddComponent<ApplicationSessionEventProvider>();
        provider = AddPersisted<EventDistributionProvider>(object, "Distribution");
        provider->EntryEvent.Subscribe([this](EventDistributionInfo info) { entries.push_back(info); });
        provider->ExitEvent.Subscribe([this](EventDistributionInfo info) { exits.push_back(info); });
        object.SetActive(true);
        RunFrame();
    }

    EventDistributionProvider* provider = nullptr;
    std::vector<EventDistributionInfo> entries;
    std::vector<EventDistributionInfo> exits;
};

TEST_F(DistributionTest, TheEntryEventGoesOutOnceWhenTheListFirstFillsThenTheListSlides)
{
    Build();
    provider->AddPlacement(P::LvlSrt);
    provider->AddPlacement(P::Fs);
    EXPECT_TRUE(entries.empty());
    provider->AddPlacement(P::LvlCpl);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Texts(entries[0]), (std::vector<std::string>{"LvlCpl", "Fs", "LvlSrt", "Fs,LvlCpl", "LvlSrt,Fs,LvlCpl"}));
    // The third placement filled the list and raised the entry event. This fourth one pushes out
    // the oldest, LvlSrt, and a list that is already full raises no second event.
    provider->AddPlacement(P::LvlSrt);
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(provider->CurrentDistributionInfo().Placements(), (std::vector<P>{P::Fs, P::LvlCpl, P::LvlSrt}));
}

TEST_F(DistributionTest, ANewSessionReportsThePreviousSessionsLastPlacements)
{
    struct Case {
        std::vector<P> placements;
        std::vector<std::string> texts;
    };
    // Missing placements read as "None" on the older side. In the last case four placements go
    // into a list of three, so the leading Rv has slid out before the session ends.
    for (const Case& c : {Case{{P::LvlSrt}, {"LvlSrt", "None", "None", "None,LvlSrt", "None,None,LvlSrt"}},
                          Case{{}, {"None", "None", "None", "None,None", "None,None,None"}},
                          Case{{P::Rv, P::LvlSrt, P::LvlFl, P::LvlSrt},
                               {"LvlSrt", "LvlFl", "LvlSrt", "LvlFl,LvlSrt", "LvlSrt,LvlFl,LvlSrt"}}}) {
        Build();
        for (P p : c.placements) provider->AddPlacement(p);
        // 200 seconds is past the 180-second grace period, so the return begins a new session and
        // the list is reported, even when it is empty.
        Away(200);
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(Texts(exits[0]), c.texts);
        EXPECT_TRUE(provider->CurrentDistributionInfo().Placements().empty());
        EXPECT_EQ(Stored("Distribution"), "_distributionInfoJson!;");
        // The vectors belong to the fixture and outlive NewRuntime, so leftovers would spoil the
        // count of the next case.
        exits.clear();
        entries.clear();
        NewRuntime();
    }
}

TEST_F(DistributionTest, AResumeWithinTheGracePeriodKeepsTheListAndSendsNothing)
{
    Build();
    for (P p : {P::LvlSrt, P::Fs, P::LvlCpl}) provider->AddPlacement(p);
    Away(60);
    // The list is still full after the 60-second pause, so this placement slides it without
    // another entry event.
    provider->AddPlacement(P::LvlFl);
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(provider->CurrentDistributionInfo().Placements(), (std::vector<P>{P::Fs, P::LvlCpl, P::LvlFl}));
}

TEST_F(DistributionTest, TheListStoredAtASessionEndIsReportedAtTheNextLaunch)
{
    Build();
    provider->AddPlacement(P::LvlSrt);
    provider->AddPlacement(P::Fs);
    runtime->NotifyApplicationQuit();
    // Placements are stored as numbers, here 1 for LvlSrt and 5 for Fs. The list is reported later
    // although it never filled up.
    EXPECT_EQ(Stored("Distribution"), R"(_distributionInfoJson!{"_placements":[1,5]};)");
    NewRuntime();
    Build();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].ConcatLastPlacements(2), "LvlSrt,Fs");
}

TEST_F(DistributionTest, ADamagedStoredListIsReportedAndTheSessionGoesOn)
{
    // The array breaks off after its comma but the closing semicolon is there, so the field is
    // found and its JSON fails to parse.
    engine::Preferences::SetString("Distribution", "_distributionInfoJson!{\"_placements\":[1,;");
    Build();
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "_distributionInfoJson"));
    EXPECT_EQ(runtime->GuardedErrorCount(), 0);
    provider->AddPlacement(P::Rv);
    EXPECT_EQ(provider->CurrentDistributionInfo().Placements(), std::vector<P>{P::Rv});
}

TEST(EventDistributionInfo, PlacementTextsOutsideTheListAreNone)
{
    EventDistributionInfo info;
    info.Placements() = {P::Fs};
    EXPECT_EQ(info.GetPlacement(-1), "None");
    EXPECT_EQ(info.GetPlacement(1), "None");
    EXPECT_EQ(info.GetPlacement(0), "Fs");
    // A count of zero gives an empty text rather than "None".
    EXPECT_EQ(info.ConcatLastPlacements(0), "");
    EXPECT_EQ(engine::JsonRecord::ToJson(info), R"({"_placements":[5]})");
}

}  // namespace
}  // namespace TeskWorks::Analytics::Testing
