// Analytics on the shipped game scene: analytics.jsonl of whole runs, the debug
// commands, and the counters kept across launches.

#include "app/RunSupport.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <vector>

using namespace apptest;

namespace {

std::vector<engine::Json> JsonLines(const std::filesystem::path& file)
{
    std::vector<engine::Json> records;
    std::istringstream lines(ReadFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty()) records.push_back(engine::Json::parse(line));
    }
    return records;
}

std::vector<engine::Json> Events(const std::vector<engine::Json>& records, const std::string& name)
{
    std::vector<engine::Json> found;
    for (const auto& r : records) {
        if (r.value("event", "") == name) found.push_back(r);
    }
    return found;
}

// The stored text under `key`, or "" when it is absent.
std::string StoredText(const std::filesystem::path& data, const char* key)
{
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2((data / "preferences.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

TEST(AnalyticsRun, LevelEventsReachTheEventLogAndThePublisherInStep)
{
    const auto data = ScratchDirectory("analytics-bot") / "data";
    const RunResult run =
        RunFlingKeep("--headless --autoplay --seconds 60 --seed 1 --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto analytics = JsonLines(data / "analytics.jsonl");
    const auto starts = Events(analytics, "Level_Start");
    const auto completions = Events(analytics, "Level_Compete");
    ASSERT_GE(completions.size(), 2u);
    for (int level : {1, 2}) {
        const engine::Json& start = starts.at(level - 1)["ints"];
        const engine::Json& done = completions.at(level - 1)["ints"];
        EXPECT_EQ(start["CurrentLevel"], level);
        EXPECT_EQ(done["CurrentLevel"], level);
        EXPECT_EQ(done["Cohort"], 0);
        EXPECT_EQ(done["CurrentMoney"], 0);
        EXPECT_GT(done["Duration"].get<int>(), 5);
        EXPECT_GE(done["TotalInGameTime"].get<int>(), done["Duration"].get<int>());
        std::vector<std::string> keys;
        for (const auto& [key, value] : done.items()) keys.push_back(key);
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"Cohort", "CurrentMoney", "TotalInGameTime", "Duration", "CurrentLevel"}));
    }
    // The publisher gets exactly one record per level event, in the same order.
    std::vector<std::string> levelEvents;
    for (const auto& r : analytics) {
        const std::string name = r.value("event", "");
        if (name == "Level_Start") levelEvents.push_back("level_started " + r["ints"]["CurrentLevel"].dump());
        if (name == "Level_Compete") levelEvents.push_back("level_completed " + r["ints"]["CurrentLevel"].dump());
        if (name == "Level_Fail") levelEvents.push_back("level_failed " + r["ints"]["CurrentLevel"].dump());
    }
    std::vector<std::string> published;
    for (const auto& r : JsonLines(data / "publisher.jsonl")) {
        if (r.contains("level")) published.push_back(r["event"].get<std::string>() + " " + r["level"].dump());
    }
    EXPECT_EQ(published, levelEvents);
}

TEST(AnalyticsRun, DebugCommandsShowAdsAndPurchases)
{
    const auto data = ScratchDirectory("analytics-debug") / "data";
    const RunResult run = RunFlingKeep("--headless --frames 400 --data-dir '" + data.string() +
                                       "' --invoke DebugAdsManager.ShowDebugFS@200"
                                       " --invoke DebugIAPManager.TestIAPPurchasingProcessedSuccess@300");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto analytics = JsonLines(data / "analytics.jsonl");
    std::vector<std::string> names;
    for (const auto& r : analytics) names.push_back(r.value("event", ""));
    EXPECT_EQ(names, (std::vector<std::string>{"FSShown", "FSClosed", "IAP"}));
    EXPECT_EQ(analytics[1]["strings"]["Placement"], analytics[0]["strings"]["Placement"]);
    EXPECT_FALSE(analytics[0]["strings"]["Placement"].get<std::string>().empty());
    EXPECT_EQ(analytics[2]["floats"]["Price"], 2.99);
    EXPECT_EQ(analytics[2]["bools"]["IsPurchased"], true);
    EXPECT_EQ(analytics[2]["strings"]["Name"], "NoAds");
}

TEST(AnalyticsRun, TimeAndLevelCountersSurviveARelaunch)
{
    const auto data = ScratchDirectory("analytics-relaunch") / "data";
    for (int launch = 0; launch < 2; ++launch) {
        const RunResult run =
            RunFlingKeep("--headless --autoplay --seconds 25 --seed 1 --data-dir '" + data.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    EXPECT_EQ(StoredText(data, "TotalPlayedSessionCounteProvider"), "_playedSessionsCount!2;");
    // The first launch wins level 1 (about 20 s) and starts level 2, which the second
    // launch starts again and does not finish.
    EXPECT_EQ(StoredText(data, "LevelWinInfoProvider"),
              "_levelStartCount!3;_levelWinCount!1;_levelLoseCount!0;_levelRestartCount!0;");
    const std::string inGame = StoredText(data, "InGameTimeProvider");
    ASSERT_EQ(inGame.rfind("_totalInGameTime!", 0), 0u) << inGame;
    EXPECT_NEAR(std::stod(inGame.substr(17)), 50.0, 0.5) << inGame;  // both launches, saved at their ends
    const std::string inLevel = StoredText(data, "InLevelTimeProvider");
    ASSERT_EQ(inLevel.rfind("_totalInLevelTime!", 0), 0u) << inLevel;
    EXPECT_NEAR(std::stod(inLevel.substr(18)), 19.6, 1.0) << inLevel;  // saved when level 1 ended
}

}  // namespace
