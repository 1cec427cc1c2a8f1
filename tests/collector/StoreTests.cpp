// The SQLite store's schema is versioned and migrated, and its figures match the records.

#include "CollectorTestSupport.h"

#include "DashboardFigures.h"
#include "UtcTime.h"
#include "Refusal.h"

#include <sqlite3.h>

#include <fstream>

using namespace collector;
using namespace collector::testing;
using nlohmann::json;

namespace {

// Runs SQL over a plain SQLite connection, outside the store class, so a test can plant rows or
// change the file's version behind the store's back. It has to return void, because a failing
// ASSERT_EQ expands to a bare return; that leaves only this helper, and the calling test carries
// on.
void Exec(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_close(db);
}

TEST(SqliteSchemaTest, AnOlderFileIsMigratedAndItsRecordsJoinTheRollUps)
{
    ScratchDirectory scratch;
    const auto file = scratch.Path() / "events.sqlite";
    // The file starts at schema version 1 so that the opening below has a migration to do. The
    // rows must go in between the two steps, as only then are they old records that the migration
    // has to carry over.
    SqliteEventStore::CreateAtVersion(file, 1);
    // Both events belong to install 'aa', at 86400 and 172800 seconds, so exactly one day apart.
    // The INSERTs name no columns, so their values must follow the column order of the version 1
    // tables.
    Exec(file,
         "INSERT INTO batches VALUES ('old-1', 'aa', '0.1.0', 0, 2);"
         "INSERT INTO events VALUES ('aa', 1, 'old-1', '0.1.0', 86400, 1, 0, 'Level_Start', 3, '', 0, '{}');"
         "INSERT INTO events VALUES ('aa', 2, 'old-1', '0.1.0', 2 * 86400, 2, 0, 'Level_Fail', 3, 'tower', 12, '{}');");
    SqliteEventStore store(file);
    EXPECT_EQ(store.SchemaVersion(), SqliteEventStore::LatestSchemaVersion());
    const StoreSummary summary = store.Summary();
    EXPECT_EQ(summary.records, 2);
    // ASSERT rather than EXPECT, since the lines below index into the vector.
    ASSERT_EQ(summary.counts.size(), 2u);
    EXPECT_EQ(summary.counts[0].name, "Level_Start");
    EXPECT_EQ(summary.counts[1].detail, "tower");
    ASSERT_EQ(summary.cohorts.size(), 1u);
    // The install's second event falls one day after its first, so its cohort counts one return on
    // day 1.
    EXPECT_EQ(summary.cohorts[0].day1, 1);
}

TEST(SqliteSchemaTest, AFileFromANewerCollectorIsRefusedUntouched)
{
    ScratchDirectory scratch;
    const auto file = scratch.Path() / "events.sqlite";
    { SqliteEventStore store(file); }
    // The block above has already made a file with the current schema and closed its store. Only
    // the version number is then raised, so nothing but that number can cause the refusal.
    Exec(file, "PRAGMA user_version = 99");
    try {
        SqliteEventStore store(file);
        FAIL() << "opened a newer file";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("schema version 99"), std::string::npos) << error.what();
    }
    // The version is read back over a raw connection, because the store will not open this file.
    // Still finding 99 shows that the refused opening did not overwrite it.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    sqlite3_step(statement);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 99);
    // The statement has to be finalized before the close: sqlite3_close refuses with SQLITE_BUSY
    // while a prepared statement is left.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(DashboardFiguresTest, FunnelRetentionSessionsAndMoneyFromTheCounts)
{
    ScratchDirectory scratch;
    SqliteEventStore store(scratch.Path() / "events.sqlite");
    const std::string a = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", b = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
    const json session = {{"event", "Session"}, {"ints", {{"SessionDuration", 400}}}, {"floats", json::object()},
                          {"bools", json::object()}, {"strings", json::object()}};
    const json purchase = {{"event", "IAP"}, {"ints", json::object()}, {"floats", {{"Price", 2.99}}},
                           {"bools", {{"IsPurchased", true}}}, {"strings", {{"Currency", "USD"}, {"Name", "NoAds"}}}};
    const json ad = {{"event", "RVShown"}, {"ints", json::object()}, {"floats", json::object()},
                     {"bools", json::object()}, {"strings", {{"Placement", "DoubleCoins"}}}};
    // Each batch is dumped to text and parsed again, so the records pass through the parser before
    // they reach the store.
    auto ingest = [&](const json& batch) { store.Ingest(ParseBatch(batch.dump(), EventCatalogue(), {}, NowUtc())); };
    // a: day 0 plays level 1 twice (fails to the tower, then wins), comes back on days 1 and 7.
    ingest(Batch("a1", {LevelRecord("Level_Start", 1), LevelRecord("Level_Fail", 1, 20, "tower"),
                        LevelRecord("Level_Start", 1), LevelRecord("Level_Compete", 1, 50)}, 1, "2026-01-01T10:00:00Z", a));
    // Record numbers run on across an install's batches: a1 holds 1 to 4, a2 holds 5 and 6, and a3
    // holds 7. Install b starts again at 1.
    ingest(Batch("a2", {session, purchase}, 5, "2026-01-02T10:00:00Z", a));
    ingest(Batch("a3", {ad}, 7, "2026-01-08T10:00:00Z", a));
    // b: day 0 fails level 1 without a cause, never returns.
    ingest(Batch("b1", {LevelRecord("Level_Start", 1), LevelRecord("Level_Fail", 1, 10)}, 1, "2026-01-01T11:00:00Z", b));

    // Three bot runs of level 1: skill 1 wins one of two, a rate of 0.5, and skill 0.5 loses its
    // only run, a rate of 0. The figures key them by the skill as text, "1" and "0.5".
    const json balance = json::array({{{"level", 1}, {"skill", 1}, {"won", true}}, {{"level", 1}, {"skill", 1}, {"won", false}},
                                      {{"level", 1}, {"skill", 0.5}, {"won", false}}});
    const json figures = DashboardFigures(store.Summary(), balance);
    ASSERT_EQ(figures["levels"].size(), 1u);
    const json& level = figures["levels"][0];
    // Install a starts the level twice and b once; each fails once, and only a wins.
    EXPECT_EQ(level["starts"], 3);
    EXPECT_EQ(level["wins"], 1);
    EXPECT_EQ(level["fails"], 2);
    EXPECT_EQ(level["fail_causes"]["tower"], 1);
    EXPECT_EQ(level["fail_causes"]["not reported"], 1);
    EXPECT_DOUBLE_EQ(level["win_rate"].get<double>(), 1.0 / 3.0);
    // Only the winning run's 50 seconds count; the 20 and 10 seconds of the failed runs stay out
    // of the mean.
    EXPECT_DOUBLE_EQ(level["mean_seconds_to_win"].get<double>(), 50);
    EXPECT_DOUBLE_EQ(level["bot"]["1"]["win_rate"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(level["bot"]["0.5"]["win_rate"].get<double>(), 0);

    ASSERT_EQ(figures["retention"].size(), 1u);
    EXPECT_EQ(figures["retention"][0]["cohort"], "2026-01-01");
    EXPECT_EQ(figures["retention"][0]["installs"], 2);
    // Install a returns on 2 January and 8 January, one and seven days after its first day. With b
    // never back, day 7 keeps 1 of 2 installs.
    EXPECT_EQ(figures["retention"][0]["day1"], 1);
    EXPECT_EQ(figures["retention"][0]["day7"], 1);
    EXPECT_DOUBLE_EQ(figures["retention"][0]["day7_rate"].get<double>(), 0.5);

    // Days are in date order, so index 1 is 2 January, when the session was sent.
    EXPECT_EQ(figures["sessions"]["days"][1]["sessions"], 1);
    EXPECT_EQ(figures["sessions"]["days"][1]["mean_seconds"], 400);
    EXPECT_EQ(figures["sessions"]["length_bands"][2]["sessions"], 1);  // 5-15 min
    EXPECT_EQ(figures["sessions"]["days"][0]["active_installs"], 2);
    EXPECT_EQ(figures["purchases"]["purchased"], 1);
    EXPECT_DOUBLE_EQ(figures["purchases"]["revenue"]["USD"].get<double>(), 2.99);
    EXPECT_EQ(figures["ads"]["placements"][0]["RVShown"], 1);
    // 4 + 2 + 1 records from a and 2 from b.
    EXPECT_EQ(figures["totals"]["records"], 9);
    EXPECT_EQ(figures["totals"]["installs"], 2);
}

TEST(CollectorSettingsTest, AFreshSettingsFileHasRandomTokensOnlyItsOwnerReads)
{
    ScratchDirectory scratch;
    // The test does not create "one" or "two", so writing the defaults has to make the folders.
    // Two files are needed to tell random tokens from a fixed default.
    const auto first = scratch.Path() / "one" / "settings.json";
    const auto second = scratch.Path() / "two" / "settings.json";
    CollectorSettings::WriteDefault(first, "0.1.0");
    CollectorSettings::WriteDefault(second, "0.1.0");
    const CollectorSettings a = CollectorSettings::Load(first), b = CollectorSettings::Load(second);
    EXPECT_EQ(a.ingestTokens.at("0.1.0").size(), 32u);
    EXPECT_NE(a.ingestTokens.at("0.1.0"), b.ingestTokens.at("0.1.0"));
    EXPECT_NE(a.dashboardToken, b.dashboardToken);
    EXPECT_EQ(a.store.path, first.parent_path() / "events.sqlite");
    const auto permissions = std::filesystem::status(first).permissions();
    // Masks out the owner's bits: group and others must have no permission at all.
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(CollectorSettingsTest, BadSettingsNameTheFieldAtFault)
{
    ScratchDirectory scratch;
    const auto file = scratch.Path() / "settings.json";
    const json good = {{"ingest_tokens", {{"0.1.0", "0123456789abcdef"}}}, {"dashboard_token", "0123456789abcdef"}};
    struct Case {
        const char* field;
        json value;
        const char* message;
    };
    // Each case spoils one field, and the message must contain the given text. For example, 70000
    // is above 65535, the highest port number.
    const std::vector<Case> cases = {
        {"dashboard_token", "short", "\"dashboard_token\""},
        {"ingest_tokens", json::object(), "\"ingest_tokens\""},
        {"port", 70000, "\"port\""},
        {"store", {{"kind", "postgres"}}, "store \"kind\""},
        {"store", {{"kind", "clickhouse"}, {"shards", {"127.0.0.1:8123"}}, {"cluster", "c"}}, "http://"},
        {"store", {{"kind", "clickhouse"}, {"shards", {"http://127.0.0.1:8123"}}, {"cluster", "c; DROP"}}, "letters"},
        {"tokens", "x", "unknown setting \"tokens\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        json settings = good;
        // Replaces the field if the base settings have it, such as "dashboard_token", and adds it
        // if not, such as "port".
        settings[c.field] = c.value;
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before Load reads it. Opening it again truncates the previous case.
        std::ofstream(file) << settings.dump();
        try {
            CollectorSettings::Load(file);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
