// Whole runs of the game on the shipped content: the bot wins (and earns and spends coins),
// an idle player loses.

#include "app/RunSupport.h"
#include "game/StoredPreferences.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace apptest;

namespace {
using gametest::StoredText;

// Each test runs the game without a window in a data directory of its own and judges the run by
// what it leaves behind: the JSON report, the publisher's records with one JSON value per line,
// and the preference store. The exit status is checked before any of them is read. The friends
// tests first make a two-frame run that creates the store, then write the level index into it, so
// that the run under test starts at that level. Levels count from 1 in the records and from 0 in
// the store.
std::vector<engine::Json> PublisherRecords(const std::filesystem::path& data)
{
    std::vector<engine::Json> records;
    std::istringstream lines(ReadFile(data / "publisher.jsonl"));
    std::string line;
    while (std::getline(lines, line)) {
        // An empty line holds no JSON value, so it is skipped instead of parsed.
        if (!line.empty()) records.push_back(engine::Json::parse(line));
    }
    return records;
}

bool HasRecord(const std::vector<engine::Json>& records, const std::string& event, int level)
{
    for (const auto& r : records) {
        // Event and level must match in the same record. A record without a level is read as level
        // 0, so it cannot match the levels from 1 up that the tests ask for.
        if (r["event"] == event && r.value("level", 0) == level) return true;
    }
    return false;
}

// The stored integer under `key`, or `fallback` when it is absent.
int StoredInt(const std::filesystem::path& data, const char* key, int fallback)
{
    // The fallback takes the same way through text as a stored value: 0 becomes "0" and is read
    // back as 0. Text that does not begin with a number makes stoi throw.
    return std::stoi(StoredText(data, key, std::to_string(fallback)));
}

// Stores an integer preference the way the game does (a run creates the store first).
void StoreInt(const std::filesystem::path& data, const char* key, int value)
{
    sqlite3* db = nullptr;
    // A failing ASSERT leaves only this function, and the calling test goes on. It also needs a
    // function that returns void, as this one does.
    ASSERT_EQ(sqlite3_open((data / "preferences.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The statement can only be prepared when the preferences table is there. Opening a missing
    // file would give an empty database, which is why a run of the game has to come first.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, 1, ?2)", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, value);
    // An INSERT returns no rows, so a single step that succeeds reports SQLITE_DONE.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    // The statement must be finalized first, because sqlite3_close refuses to close a connection
    // that still has open statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A data directory whose next level is the seventh, the first with friendly characters.
constexpr int kFriendsLevel = 7;

std::filesystem::path AtTheFriendsLevel(const std::filesystem::path& dir)
{
    const auto data = dir / "data";
    const RunResult first = RunFlingKeep("--headless --frames 2 --data-dir '" + data.string() + "'");
    // This function returns a value, so ASSERT cannot be used here; EXPECT notes the failure and
    // carries on.
    EXPECT_EQ(first.status, 0) << first.output;
    // The stored index counts from 0, so level 7 is written as 6.
    StoreInt(data, "CurrentLevel", kFriendsLevel - 1);
    return data;
}

TEST(EndToEnd, IdleTheFriendsDieAndTheLevelIsLostThroughThem)
{
    const auto dir = ScratchDirectory("idle-friends");
    const auto data = AtTheFriendsLevel(dir);
    // A touch to start and a tap to close the friends' lesson, then nothing.
    WriteFile(dir / "touch.json", R"({"events": [{"frame": 40, "type": "down", "x": 270, "y": 300},
                                                {"frame": 44, "type": "up", "x": 270, "y": 300},
                                                {"frame": 46, "type": "down", "x": 270, "y": 300},
                                                {"frame": 48, "type": "up", "x": 270, "y": 300}]})");
    const RunResult run =
        RunFlingKeep("--headless --seconds 60 --data-dir '" + data.string() + "' --input-script '" +
                     (dir / "touch.json").string() + "' --report '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["game_state"], "lost");
    EXPECT_EQ(report["friends_lost"], 2);
    EXPECT_EQ(report["friends_saved"], 0);
    // A level can also be lost when the tower falls. Health left in the tower rules that out as
    // the cause of this loss.
    EXPECT_GT(report["tower_hp"].get<int>(), 0) << "lost through the friends, not the tower";
    const auto records = PublisherRecords(data);
    EXPECT_TRUE(HasRecord(records, "level_failed", kFriendsLevel));
}

TEST(EndToEnd, TheBotSavesTheFriends)
{
    const auto dir = ScratchDirectory("bot-friends");
    const auto data = AtTheFriendsLevel(dir);
    const RunResult run = RunFlingKeep("--headless --autoplay --seconds 45 --data-dir '" + data.string() +
                                       "' --report '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    // The bot may have time to win another level within the 45 s, so this sets a lower bound and
    // not an exact number.
    EXPECT_GE(report["levels_won"].get<int>(), 1);
    EXPECT_EQ(report["friends_saved"], 2);
    EXPECT_EQ(report["friends_lost"], 0);
    EXPECT_TRUE(HasRecord(PublisherRecords(data), "level_completed", kFriendsLevel));
}

TEST(EndToEnd, TheBotWinsTheFirstLevels)
{
    const auto dir = ScratchDirectory("autoplay");
    const auto data = dir / "data";
    const RunResult run = RunFlingKeep("--headless --autoplay --seconds 300 --data-dir '" + data.string() +
                                       "' --report '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
    EXPECT_GE(report["levels_won"].get<int>(), 2);
    // Winning levels 1 and 2 moves the index, which counts from 0, to 2, the third level. A bot
    // that gets further stores more.
    EXPECT_GE(StoredInt(data, "CurrentLevel", 0), 2);
    const auto records = PublisherRecords(data);
    // Calling front() on an empty vector is undefined, so the test has to stop here if there are
    // no records.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front()["event"], "initialized");
    for (int level : {1, 2}) {
        EXPECT_TRUE(HasRecord(records, "level_started", level)) << level;
        EXPECT_TRUE(HasRecord(records, "level_completed", level)) << level;
    }

    // Dead enemies' coins bought turrets, and the balance at exit is the stored one.
    const auto coins = report["coins"].get<std::int64_t>();
    EXPECT_GT(coins, 0);
    EXPECT_GE(report["turrets_bought"].get<int>(), 1);
    // The whole stored text is compared: a balance of 37 must read "_coinsCount!37;".
    EXPECT_EQ(StoredText(data, "CoinManager", ""), "_coinsCount!" + std::to_string(coins) + ";");
    // The next run starts with that balance.
    const RunResult again = RunFlingKeep("--headless --frames 30 --data-dir '" + data.string() + "' --report '" +
                                         (dir / "r2.json").string() + "'");
    // The second run uses the same data directory, but with neither the bot nor a touch script, so
    // no one plays in its 30 frames and the balance must come back unchanged.
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(engine::Json::parse(ReadFile(dir / "r2.json"))["coins"], coins);
}

TEST(EndToEnd, APlayerWhoNeverDefendsLosesTheFirstLevel)
{
    const auto dir = ScratchDirectory("idle-player");
    const auto data = dir / "data";
    // One touch starts the game, and no input follows it.
    WriteFile(dir / "touch.json", R"({"events": [{"frame": 40, "type": "down", "x": 270, "y": 300},
                                                {"frame": 44, "type": "up", "x": 270, "y": 300}]})");
    const RunResult run =
        RunFlingKeep("--headless --seconds 120 --data-dir '" + data.string() + "' --input-script '" +
                     (dir / "touch.json").string() + "' --report '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["game_state"], "lost");
    // Here the tower itself falls, unlike in the level that is lost through its friends.
    EXPECT_EQ(report["tower_hp"], 0);
    EXPECT_EQ(report["levels_won"], 0);
    // A lost level does not move the index on. The fallback is 0 as well, so the check holds
    // whether the key was written or not.
    EXPECT_EQ(StoredInt(data, "CurrentLevel", 0), 0);
    const auto records = PublisherRecords(data);
    EXPECT_TRUE(HasRecord(records, "level_started", 1));
    EXPECT_TRUE(HasRecord(records, "level_failed", 1));
    EXPECT_FALSE(HasRecord(records, "level_completed", 1));
}

}  // namespace
