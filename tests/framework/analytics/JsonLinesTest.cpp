// analytics.jsonl: one whole line per event or user-data update, torn lines cut off.

#include "AnalyticsTestSupport.h"

#include "framework/analytics/AnalyticsJsonLines.h"
#include "support/ScratchDirectory.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace TeskWorks::Analytics::Testing {
namespace {

// Drives the JSON lines listener through its callbacks, or the append function directly, and
// compares the resulting file text, the record count and the synced count. The constructor points
// the application's data directory at a scratch folder named after the running test. The
// destructor resets that setting before it deletes the folder, so the application is not left
// pointing at a removed path.
class JsonLinesTest : public AnalyticsTest {
protected:
    JsonLinesTest()
        : directory(testsupport::ScratchDirectory(std::string("analytics-jsonl-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        engine::Application::SetDataDirectory(directory);
    }
    ~JsonLinesTest() override
    {
        engine::Application::SetDataDirectory({});
        std::filesystem::remove_all(directory);
    }
    std::string FileText() const
    {
        // Binary mode, here and in the writer, stops the platform from translating line ends, so
        // the comparisons see the bytes as they were written.
        std::ifstream in(directory / "analytics.jsonl", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFileText(const std::string& text) const
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the code under test opens the file.
        std::ofstream(directory / "analytics.jsonl", std::ios::binary) << text;
    }

    std::filesystem::path directory;
};

TEST_F(JsonLinesTest, ALevelsEndIsSyncedToStorageWithEveryLineBeforeIt)
{
    auto* listener = runtime->CreateObject("Log").AddComponent<JsonLinesAnalyticsListener>();
    const auto event = [](const char* name) {
        return AnalyticsEventData(name, std::make_shared<AnalyticsParameters>());
    };
    listener->OnLevelStart(0, event("Level_Start"));
    listener->OnUserDataIntUpdated("CurrentLevel", 1);
    EXPECT_EQ(AnalyticsJsonLines::SyncedCount(), 0u);
    listener->OnLevelComplete(0, event("Level_Compete"));
    // The level end syncs itself and the two lines that were waiting, so the count goes from 0
    // straight to 3.
    EXPECT_EQ(AnalyticsJsonLines::SyncedCount(), 3u);
    listener->OnLevelStart(1, event("Level_Start"));
    EXPECT_EQ(AnalyticsJsonLines::SyncedCount(), 3u);
    listener->OnLevelFailed(1, event("Level_Fail"));
    // The second level's start stayed unsynced as the fourth line; the failure adds the fifth and
    // syncs both.
    EXPECT_EQ(AnalyticsJsonLines::SyncedCount(), 5u);
    EXPECT_EQ(AnalyticsJsonLines::Records().size(), 5u);
}

TEST_F(JsonLinesTest, EventsAndUserDataAreOneLineEachWithParametersInTheirOrder)
{
    auto* listener = runtime->CreateObject("Log").AddComponent<JsonLinesAnalyticsListener>();
    auto parameters = std::make_shared<AnalyticsParameters>();
    parameters->AddInt("Cohort", 0);
    parameters->AddString("Name", "NoAds");
    parameters->AddFloat("Price", 2.99f);
    parameters->AddBool("IsPurchased", true);
    parameters->AddString("Currency", "USD");
    listener->OnIapPurchaseProcessed({}, AnalyticsEventData("IAP", parameters));
    listener->OnUserDataFloatUpdated("TotalIAPSpent", 2.99f);
    listener->OnUserDataStringUpdated("Currency", "USD");
    // Parameters are grouped by kind, not by the order of the calls: Price was added after Name
    // but is written before it. Within a kind the order of adding holds, so Name precedes
    // Currency. The float appears as 2.99, without the extra digits that widening it to double
    // would show.
    EXPECT_EQ(FileText(),
              "{\"event\":\"IAP\",\"ints\":{\"Cohort\":0},\"floats\":{\"Price\":2.99},\"bools\":{\"IsPurchased\":true},"
              "\"strings\":{\"Name\":\"NoAds\",\"Currency\":\"USD\"}}\n"
              "{\"user\":\"TotalIAPSpent\",\"value\":2.99}\n"
              "{\"user\":\"Currency\",\"value\":\"USD\"}\n");
    EXPECT_EQ(AnalyticsJsonLines::Records().size(), 3u);
}

TEST_F(JsonLinesTest, ATornLastLineOfAKilledRunIsCutOffBeforeTheFirstNewLine)
{
    // The second line has no line end, which is what marks it as torn.
    WriteFileText("{\"event\":\"Level_Start\"}\n{\"event\":\"Level_Comp");
    AnalyticsJsonLines::Append(engine::Json{{"event", "FirstRun"}});
    AnalyticsJsonLines::Append(engine::Json{{"event", "Session"}});
    EXPECT_EQ(FileText(), "{\"event\":\"Level_Start\"}\n{\"event\":\"FirstRun\"}\n{\"event\":\"Session\"}\n");
}

}  // namespace
}  // namespace TeskWorks::Analytics::Testing
