// Analytics on the shipped game scene: analytics.jsonl of whole runs, the debug
// commands, and the counters kept across launches.

#include "app/RunSupport.h"
#include "game/StoredPreferences.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

// Runs the game as a separate process on a scratch data directory and judges it by what it leaves
// there: the records in analytics.jsonl and the texts the providers stored. Most tests wait for
// the run to end by itself; two spawn it, poll the stored texts and kill it with SIGKILL, so that
// what was saved earlier is all that remains. Tests that launch again in the same directory note
// the length of the log first, since later launches append to it, and cut the old records off with
// From. Input scripts and debug commands are timed in frames, 60 to a second.
extern char** environ;

using namespace apptest;

namespace {
using gametest::ReplaceStoredText;
using gametest::StoredText;

// Seconds of in-game time a killed run may lose (its provider saves at least this often).
constexpr double InGameSaveInterval = 5.0;

// Reads one JSON record per line, in the order they were written. The test counts on that order,
// and on the list's size as a mark between launches.
std::vector<engine::Json> JsonLines(const std::filesystem::path& file)
{
    std::vector<engine::Json> records;
    std::istringstream lines(ReadFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        // A blank line is skipped because empty text is not valid JSON to parse.
        if (!line.empty()) records.push_back(engine::Json::parse(line));
    }
    return records;
}

// Returns copies in log order, so the result stays valid after the records are gone. A record
// without an "event" field, such as a user-data update, gets the fallback and matches none of the
// names asked for.
std::vector<engine::Json> Events(const std::vector<engine::Json>& records, const std::string& name)
{
    std::vector<engine::Json> found;
    for (const auto& r : records) {
        if (r.value("event", "") == name) found.push_back(r);
    }
    return found;
}

// The values of the user-data updates of `key`, in order.
std::vector<engine::Json> UserValues(const std::vector<engine::Json>& records, const std::string& key)
{
    std::vector<engine::Json> values;
    for (const auto& r : records) {
        // A record that has "user" must also have "value": the record is const here, so the lookup
        // cannot add a missing field.
        if (r.value("user", "") == key) values.push_back(r["value"]);
    }
    return values;
}

// The records from index `from` on: what the latest run appended.
std::vector<engine::Json> From(const std::vector<engine::Json>& records, std::size_t from)
{
    // The clamp turns a start past the end into an empty list: with 10 records and `from` at 12,
    // both iterators stand at the end.
    return {records.begin() + static_cast<std::ptrdiff_t>(std::min(from, records.size())), records.end()};
}

// Writes an input script: a touch at frame 40, lifted at 50, that starts level 1, then the
// application in the background from pauseFrame (and back at resumeFrame, where the
// player resumes the game from the pause panel the background opened, with Escape).
void WriteTouchThenBackgroundScript(const std::filesystem::path& file, int pauseFrame,
                                    std::optional<int> resumeFrame = std::nullopt)
{
    // The pause event's frame varies, so the raw text breaks off there and the number is joined
    // in. Both callers' pause frames, 300 and 1200, come after the touch is lifted at 50.
    std::string events = R"({"frame": 40, "type": "down", "x": 270, "y": 300}, )"
                         R"({"frame": 50, "type": "up", "x": 270, "y": 300}, )"
                         R"({"frame": )" +
                         std::to_string(pauseFrame) + R"(, "type": "pause"})";
    if (resumeFrame) {
        events += R"(, {"frame": )" + std::to_string(*resumeFrame) + R"(, "type": "resume"})";
        // Escape comes one frame after the return, for example 13201 after a resume at 13200, so
        // the application is in the foreground again when the key arrives.
        events += R"(, {"frame": )" + std::to_string(*resumeFrame + 1) + R"(, "type": "key-down", "key": "Escape"})";
    }
    WriteFile(file, R"({"units": "pixels", "events": [)" + events + "]}");
}

// Checks the first two levels field by field, then compares the whole run's level events with the
// publisher's log.
TEST(AnalyticsRun, LevelEventsReachTheEventLogAndThePublisherInStep)
{
    const auto data = ScratchDirectory("analytics-bot") / "data";
    const RunResult run =
        RunFlingKeep("--headless --autoplay --seconds 60 --seed 1 --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto analytics = JsonLines(data / "analytics.jsonl");
    const auto starts = Events(analytics, "Level_Start");
    const auto completions = Events(analytics, "Level_Compete");
    // Two completions must exist before the loop below takes the first two by index.
    ASSERT_GE(completions.size(), 2u);
    for (int level : {1, 2}) {
        // Taking the start at level - 1 holds only while each level is won at the first try. A
        // lost and restarted level 1 would put a second start of level 1 where level 2 is
        // expected.
        const engine::Json& start = starts.at(level - 1)["ints"];
        const engine::Json& done = completions.at(level - 1)["ints"];
        EXPECT_EQ(start["CurrentLevel"], level);
        EXPECT_EQ(done["CurrentLevel"], level);
        EXPECT_EQ(done["Cohort"], 0);
        EXPECT_EQ(done["CurrentMoney"], 0);
        EXPECT_GT(done["Duration"].get<int>(), 5);
        // The total covers the whole run so far, so it cannot be below the length of the level
        // just ended. For level 2 it also contains level 1.
        EXPECT_GE(done["TotalInGameTime"].get<int>(), done["Duration"].get<int>());
        // The keys are compared as a list, so their order in the log counts as well as their
        // presence.
        std::vector<std::string> keys;
        for (const auto& [key, value] : done.items()) keys.push_back(key);
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"Cohort", "CurrentMoney", "TotalInGameTime", "Duration", "CurrentLevel"}));
    }
    // The publisher gets exactly one record per level event, in the same order.
    std::vector<std::string> levelEvents;
    // Rewrites each level event in the publisher's wording, for example Level_Start with
    // CurrentLevel 1 as "level_started 1", so that the two logs can be compared as plain lists.
    for (const auto& r : analytics) {
        const std::string name = r.value("event", "");
        if (name == "Level_Start") levelEvents.push_back("level_started " + r["ints"]["CurrentLevel"].dump());
        if (name == "Level_Compete") levelEvents.push_back("level_completed " + r["ints"]["CurrentLevel"].dump());
        if (name == "Level_Fail") levelEvents.push_back("level_failed " + r["ints"]["CurrentLevel"].dump());
    }
    std::vector<std::string> published;
    for (const auto& r : JsonLines(data / "publisher.jsonl")) {
        // Publisher records without a level have no counterpart in the list above and are left
        // out.
        if (r.contains("level")) published.push_back(r["event"].get<std::string>() + " " + r["level"].dump());
    }
    EXPECT_EQ(published, levelEvents);
}

// Each --invoke names a component, a method and, after the @, the frame to call it on. The ad
// comes at 200 and the purchase at 300, which leaves 100 frames for the purchase to reach the log
// before the run ends at 400.
TEST(AnalyticsRun, DebugCommandsShowAdsAndPurchases)
{
    const auto data = ScratchDirectory("analytics-debug") / "data";
    const RunResult run = RunFlingKeep("--headless --frames 400 --data-dir '" + data.string() +
                                       "' --invoke DebugAdsManager.ShowDebugFS@200"
                                       " --invoke DebugIAPManager.TestIAPPurchasingProcessedSuccess@300");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<engine::Json> analytics;
    for (const auto& r : JsonLines(data / "analytics.jsonl")) {
        const std::string name = r.value("event", "");
        // Keeps just the three kinds under test, so other events logged between them cannot
        // disturb the exact order checked below.
        if (name == "FSShown" || name == "FSClosed" || name == "IAP") analytics.push_back(r);
    }
    std::vector<std::string> names;
    for (const auto& r : analytics) names.push_back(r.value("event", ""));
    EXPECT_EQ(names, (std::vector<std::string>{"FSShown", "FSClosed", "IAP"}));
    EXPECT_EQ(analytics[1]["strings"]["Placement"], analytics[0]["strings"]["Placement"]);
    // Needed beside the comparison above, which two blank placements would also pass.
    EXPECT_FALSE(analytics[0]["strings"]["Placement"].get<std::string>().empty());
    EXPECT_EQ(analytics[2]["floats"]["Price"], 2.99);
    EXPECT_EQ(analytics[2]["bools"]["IsPurchased"], true);
    EXPECT_EQ(analytics[2]["strings"]["Name"], "NoAds");
}

// Launches the same run twice in one directory. Counters must carry on from the first launch, and
// the first launch's session must be reported by the second.
TEST(AnalyticsRun, TimeAndLevelCountersSurviveARelaunch)
{
    const auto data = ScratchDirectory("analytics-relaunch") / "data";
    std::size_t firstLaunchRecords = 0;
    for (int launch = 0; launch < 2; ++launch) {
        const RunResult run =
            RunFlingKeep("--headless --autoplay --seconds 25 --seed 1 --data-dir '" + data.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        // The length has to be taken between the launches: it is the boundary that later splits
        // the log into first and second.
        if (launch == 0) firstLaunchRecords = JsonLines(data / "analytics.jsonl").size();
    }
    EXPECT_EQ(StoredText(data, "TotalPlayedSessionCounteProvider"), "_playedSessionsCount!2;");
    const auto records = JsonLines(data / "analytics.jsonl");
    const std::vector<engine::Json> first(records.begin(), records.begin() + firstLaunchRecords);
    const std::vector<engine::Json> second = From(records, firstLaunchRecords);
    EXPECT_EQ(Events(first, "FirstRun").size(), 1u);
    EXPECT_EQ(Events(second, "FirstRun").size(), 0u);
    EXPECT_EQ(Events(first, "Session").size(), 0u);
    EXPECT_EQ(Events(first, "XED").size(), 0u);
    // The quit ended the first launch's session; the second launch reports it.
    const auto sessions = Events(second, "Session");
    // Both sizes are asserted, since the checks below take element 0 of each list.
    ASSERT_EQ(sessions.size(), 1u);
    ASSERT_EQ(Events(second, "XED").size(), 1u);
    const engine::Json& session = sessions[0]["ints"];
    EXPECT_EQ(session["LevelsCompleted"], 1);
    // In-game time of the 25 s launch; in-level time of level 1 and the start of level 2.
    EXPECT_NEAR(session["SessionDuration"].get<int>(), 25, 1);
    EXPECT_NEAR(session["SessionPlaytime"].get<int>(), 24, 1);
    EXPECT_EQ(session["MoneySpent"], 0);
    EXPECT_EQ(session["MoneyEarned"], 0);
    // The last three placements of the first launch, oldest first: level 1 started, level 1
    // completed, level 2 started.
    EXPECT_EQ(Events(second, "XED")[0]["strings"]["Concat3"], "LvlSrt,LvlCpl,LvlSrt");
    EXPECT_EQ(UserValues(first, "TotalSessionCount"), std::vector<engine::Json>{1});
    EXPECT_EQ(UserValues(second, "TotalSessionCount"), std::vector<engine::Json>{2});
    // Exactly one update is expected, after level 1 is won, and it carries the level to play next.
    EXPECT_EQ(UserValues(first, "CurrentLevel"), std::vector<engine::Json>{2});
    // The first launch wins level 1 (about 20 s) and starts level 2, which the second
    // launch starts again and does not finish.
    EXPECT_EQ(StoredText(data, "LevelWinInfoProvider"),
              "_levelStartCount!3;_levelWinCount!1;_levelLoseCount!0;_levelRestartCount!0;");
    const std::string inGame = StoredText(data, "InGameTimeProvider");
    // rfind with position 0 tests whether the text starts with the key. It must hold before the
    // next line cuts off the key's 17 characters; stod then reads the number and stops at the
    // semicolon.
    ASSERT_EQ(inGame.rfind("_totalInGameTime!", 0), 0u) << inGame;
    EXPECT_NEAR(std::stod(inGame.substr(17)), 50.0, 0.5) << inGame;  // both launches, saved at their ends
    const std::string inLevel = StoredText(data, "InLevelTimeProvider");
    // The same check for a key of 18 characters.
    ASSERT_EQ(inLevel.rfind("_totalInLevelTime!", 0), 0u) << inLevel;
    EXPECT_NEAR(std::stod(inLevel.substr(18)), 19.6, 1.0) << inLevel;  // saved when level 1 ended
}

// At 60 frames a second the pause at 1200 is 20 s in and the return at 13200 is 220 s in. The 300
// frames left give the new session 5 s to report the old one.
TEST(AnalyticsRun, ALongPauseReportsTheSessionAndItsLastPlacements)
{
    const auto dir = ScratchDirectory("analytics-pause");
    const auto data = dir / "data";
    const auto script = dir / "pause.json";
    // A touch starts level 1; an interstitial and a rewarded video, the level won, then
    // the application in the background from 20 s for 200 s.
    WriteTouchThenBackgroundScript(script, 1200, 13200);
    const RunResult run =
        RunFlingKeep("--headless --frames 13500 --data-dir '" + data.string() + "' --input-script '" + script.string() +
                     "' --invoke DebugAdsManager.ShowDebugFS@300"
                     " --invoke DebugAdsManager.ShowDebugRV_WithReward@400"
                     " --invoke LevelCompleteDetector.TestCompleteEvent@600");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto analytics = JsonLines(data / "analytics.jsonl");
    std::vector<std::string> sessionEvents;
    for (const auto& r : analytics) {
        const std::string name = r.value("event", "");
        if (name == "FirstRun" || name == "Session" || name == "EED" || name == "XED") sessionEvents.push_back(name);
    }
    // The order matters: the entry and exit records of the old session come before its Session
    // event, and FirstRun is not repeated after the return.
    EXPECT_EQ(sessionEvents, (std::vector<std::string>{"FirstRun", "EED", "XED", "Session"}));

    const auto entry = Events(analytics, "EED");
    ASSERT_EQ(entry.size(), 1u);
    // The entry record's three placements end with the rewarded video of frame 400. Comparing the
    // dumped text also fixes the order of the fields.
    EXPECT_EQ(entry[0]["strings"].dump(), R"({"Last":"Rv","PreLast":"Fs","PrePreLast":"LvlSrt","Concat2":"Fs,Rv",)"
                                          R"("Concat3":"LvlSrt,Fs,Rv"})");
    const auto exit = Events(analytics, "XED");
    ASSERT_EQ(exit.size(), 1u);
    // The exit record has moved on by one: the level completed at frame 600 is now last and the
    // level start has dropped out.
    EXPECT_EQ(exit[0]["strings"].dump(), R"({"Last":"LvlCpl","PreLast":"Rv","PrePreLast":"Fs","Concat2":"Rv,LvlCpl",)"
                                         R"("Concat3":"Fs,Rv,LvlCpl"})");
    const auto session = Events(analytics, "Session");
    ASSERT_EQ(session.size(), 1u);
    const engine::Json& ints = session[0]["ints"];
    EXPECT_NEAR(ints["SessionDuration"].get<int>(), 20, 1);
    // The level starts with the touch at frames 40 to 50 and is completed at 600, so it lasts
    // between 550 and 560 frames, a little over 9 s, kept as whole seconds.
    EXPECT_EQ(ints["SessionPlaytime"], 9);
    EXPECT_EQ(ints["LevelsCompleted"], 1);
    EXPECT_EQ(ints["InterstitialCount"], 1);
    EXPECT_EQ(ints["RvImpressionCount"], 1);
    EXPECT_EQ(ints["RvCompletedCount"], 1);
    // Read when the new session begins: the 200 s in the background count in no time.
    EXPECT_NEAR(ints["TotalInGameTime"].get<int>(), 20, 1);
    EXPECT_EQ(ints["Cohort"], 0);
}

// If the game ran on during the 100 s away, the idle player would lose the level. The absence of a
// loss, the frame count and the stored times each show that it did not.
TEST(AnalyticsRun, NoFrameOfTheGameRunsInTheBackground)
{
    const auto dir = ScratchDirectory("analytics-background");
    const auto data = dir / "data";
    const auto script = dir / "away.json";
    const auto report = dir / "report.json";
    // A touch starts level 1 (which an idle player loses after about 20 s); at 5 s the
    // application goes to the background for 100 s, then plays on for 10 s.
    WriteTouchThenBackgroundScript(script, 300, 6300);
    const RunResult run = RunFlingKeep("--headless --frames 6900 --data-dir '" + data.string() + "' --input-script '" +
                                       script.string() + "' --report '" + report.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json summary = engine::Json::parse(ReadFile(report));
    // Still playing at the end means that Escape closed the pause panel; otherwise the last 600
    // frames would have been spent paused.
    EXPECT_EQ(summary["game_state"], "playing");
    EXPECT_EQ(summary["levels_lost"], 0);
    // 300 frames before the pause and 600 from 6300 to 6900 make 900, which at 60 a second are the
    // 15 s checked next.
    EXPECT_EQ(summary["frames"], 900);  // the game's frames: the 6000 turns away ran none
    EXPECT_NEAR(summary["simulated_seconds"].get<double>(), 15.0, 0.01);
    const auto analytics = JsonLines(data / "analytics.jsonl");
    EXPECT_TRUE(Events(analytics, "Level_Fail").empty());
    EXPECT_EQ(Events(analytics, "Level_Start").size(), 1u);
    const std::string inGame = StoredText(data, "InGameTimeProvider");
    ASSERT_EQ(inGame.rfind("_totalInGameTime!", 0), 0u) << inGame;
    EXPECT_NEAR(std::stod(inGame.substr(17)), 15.0, 0.2) << inGame;

    // The next launch reports the session without the time away.
    const RunResult relaunch = RunFlingKeep("--headless --seconds 1 --data-dir '" + data.string() + "'");
    ASSERT_EQ(relaunch.status, 0) << relaunch.output;
    // analytics was read before the relaunch, so its size marks where the relaunch's records
    // begin.
    const auto sessions = Events(From(JsonLines(data / "analytics.jsonl"), analytics.size()), "Session");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_NEAR(sessions[0]["ints"]["SessionDuration"].get<int>(), 15, 1);
    // About a second less than the session, because the level starts only with the touch at frames
    // 40 to 50.
    EXPECT_NEAR(sessions[0]["ints"]["SessionPlaytime"].get<int>(), 14, 1);
}

// Damages one provider's text between launches. That field may start over, but the other
// providers' values and the session reports must come through.
TEST(AnalyticsRun, OneDamagedStoredFieldCostsOnlyThatField)
{
    struct Case {
        const char* component;
        const char* damaged;  // the component's stored text with one field damaged
        // The launch counter's text after all three launches, one before the damage and two after
        // it.
        const char* launchesAfter;
    };
    // With the launch counter intact, three launches give 3. When its own field is the damaged
    // one, the first launch is forgotten and the two later ones give 2.
    const Case cases[] = {
        {"LevelWinInfoProvider", "_levelStartCount!abc;_levelWinCount!1;_levelLoseCount!0;_levelRestartCount!0;",
         "_playedSessionsCount!3;"},
        {"TotalPlayedSessionCounteProvider", "_playedSessionsCount!abc;", "_playedSessionsCount!2;"},
    };
    for (const Case& c : cases) {
        // The component's name in the directory keeps the two cases from sharing stored data.
        const auto data = ScratchDirectory(std::string("analytics-damaged-") + c.component) / "data";
        // Level 1 won and level 2 started on the first day, then two idle launches a day apart.
        RunResult run = RunFlingKeep("--headless --autoplay --seconds 25 --seed 1 --data-dir '" + data.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        // Both times are read before the damage, as the values the later launches are measured
        // against.
        const std::string inLevel = StoredText(data, "InLevelTimeProvider");
        const double inGame = std::stod(StoredText(data, "InGameTimeProvider").substr(17));
        ASSERT_TRUE(ReplaceStoredText(data, c.component, c.damaged)) << c.component;
        for (const char* day : {"2026-01-02T00:00:00Z", "2026-01-03T00:00:00Z"}) {
            // Index 9 is the last digit of the day: '2' for the second of January, '3' for the
            // third.
            const bool firstAfterDamage = day[9] == '2';
            run = RunFlingKeep("--headless --seconds 2 --utc-start " + std::string(day) + " --data-dir '" +
                               data.string() + "'");
            ASSERT_EQ(run.status, 0) << run.output;
            // The damaged text is met by the first launch after the damage, so that launch's
            // output has to name the component.
            if (firstAfterDamage) {
                EXPECT_NE(run.output.find(std::string("(") + c.component + "), preference key '"), std::string::npos)
                    << run.output;
            }
        }
        const auto analytics = JsonLines(data / "analytics.jsonl");
        // One FirstRun over three launches: losing the launch count must not make the second
        // launch look like the first.
        EXPECT_EQ(Events(analytics, "FirstRun").size(), 1u) << c.component;
        // Each session is reported by the launch after it, so three launches give two reports and
        // the third session is still open.
        EXPECT_EQ(Events(analytics, "Session").size(), 2u) << c.component;
        EXPECT_EQ(Events(analytics, "XED").size(), 2u) << c.component;
        EXPECT_EQ(StoredText(data, "CalendarDaysVisitedProvider"),
                  "_lastRunDateStr!01/03/2026 00:00:00;_daysVisited!3;")
            << c.component;
        EXPECT_EQ(StoredText(data, "TotalPlayedSessionCounteProvider"), c.launchesAfter) << c.component;
        // The idle launches play no level, so this text must be exactly what it was before the
        // damage.
        EXPECT_EQ(StoredText(data, "InLevelTimeProvider"), inLevel) << c.component;
        // Two launches of 2 s each add 4 s.
        EXPECT_NEAR(std::stod(StoredText(data, "InGameTimeProvider").substr(17)), inGame + 4.0, 0.1) << c.component;
        EXPECT_NE(StoredText(data, "LevelWinInfoProvider").find("_levelWinCount!1;"), std::string::npos) << c.component;
    }
}

// A new day is a new UTC date, not 24 hours gone by. Each launch reuses the stored data of the one
// before, so the order of the table matters.
TEST(AnalyticsRun, LaunchDaysFollowTheUtcClock)
{
    const auto data = ScratchDirectory("analytics-days") / "data";
    struct Launch {
        const char* utcStart;
        const char* stored;
        bool newDay;
    };
    // The second launch is 22 hours later on the same date and leaves even the stored time alone.
    // The third has the same day number in another month, and must still count. The fourth comes
    // only 23.5 hours after the third but on the next date, so it counts too.
    for (const Launch& launch :
         {Launch{"2026-03-05T01:00:00Z", "_lastRunDateStr!03/05/2026 01:00:00;_daysVisited!1;", true},
          Launch{"2026-03-05T23:00:00Z", "_lastRunDateStr!03/05/2026 01:00:00;_daysVisited!1;", false},
          Launch{"2026-04-05T01:00:00Z", "_lastRunDateStr!04/05/2026 01:00:00;_daysVisited!2;", true},
          Launch{"2026-04-06T00:30:00Z", "_lastRunDateStr!04/06/2026 00:30:00;_daysVisited!3;", true}}) {
        // Taken before each launch, so that the UniqueDays updates counted below belong to this
        // launch alone.
        const std::size_t before = JsonLines(data / "analytics.jsonl").size();
        const RunResult run = RunFlingKeep("--headless --seconds 4 --utc-start " + std::string(launch.utcStart) +
                                           " --data-dir '" + data.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(StoredText(data, "CalendarDaysVisitedProvider"), launch.stored) << launch.utcStart;
        const auto days = UserValues(From(JsonLines(data / "analytics.jsonl"), before), "UniqueDays");
        EXPECT_EQ(days.size(), launch.newDay ? 1u : 0u) << launch.utcStart;
    }
}

// The script has no resume, so the application stays in the background while the test waits for
// the session's records and then kills it.
TEST(AnalyticsRun, WhatTheProvidersSavedSurvivesAKilledProcess)
{
    const auto dir = ScratchDirectory("analytics-killed");
    const auto data = dir / "data";
    const auto script = dir / "background.json";
    WriteTouchThenBackgroundScript(script, 300);
    // A level started, a purchase and two advertisements, the level won, then the
    // background (the session's records are stored); the process is killed there, with
    // nothing saved on the way out.
    const pid_t child =
        SpawnFlingKeep({"--headless", "--frames", "60000000", "--data-dir", data.string(), "--input-script",
                        script.string(), "--invoke", "DebugIAPManager.TestIAPPurchasingProcessedSuccess@60", "--invoke",
                        "DebugAdsManager.ShowDebugFS@60", "--invoke", "DebugAdsManager.ShowDebugRV_WithReward@70",
                        "--invoke", "LevelCompleteDetector.TestCompleteEvent@200"});
    // Must hold before the kill below: a process id of 0 or less makes kill signal a whole group
    // of processes or more.
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Every session-end record is stored (the exit record is the last of them).
    const auto inBackground = [&data] {
        // Each prefix includes the opening brace, so a provider counts as saved once its field
        // holds a JSON object.
        return StoredText(data, "SessionDataProvider").rfind("_sessionDataJson!{", 0) == 0 &&
               StoredText(data, "EventDistributionProvider").rfind("_distributionInfoJson!{", 0) == 0 &&
               StoredText(data, "SessionExitProvider").rfind("_sessionExitDataJson!{", 0) == 0;
    };
    int status = 0;
    bool ended = false;
    // waitpid with WNOHANG returns at once, and gives the child's id only when it has ended. The
    // stored texts are checked first, so the wait stops as soon as they are complete.
    while (!inBackground() && std::chrono::steady_clock::now() < deadline &&
           !(ended = ::waitpid(child, &status, WNOHANG) == child)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // An ended child has already been collected by the loop, so its id may no longer be used for
    // the kill.
    ASSERT_FALSE(ended) << "the run ended before it was killed";
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    // Shows that the signal ended the process and not an exit of its own, which could have saved
    // more.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The loop also stops at the deadline, so the condition is checked again, now on files the
    // dead process can no longer change.
    ASSERT_TRUE(inBackground()) << "never reached the background";

    EXPECT_EQ(StoredText(data, "TotalPlayedSessionCounteProvider"), "_playedSessionsCount!1;");
    EXPECT_EQ(StoredText(data, "IAPUsageAnalyticsProvider"), "_totalIAPSpent!2.9900000;");
    EXPECT_EQ(StoredText(data, "AdUsageAnalyticsProvider"),
              "_totalFSImpression!1;_totalRVImpression!1;_totalRVCompleted!1;");
    EXPECT_EQ(StoredText(data, "CalendarDaysVisitedProvider"), "_lastRunDateStr!01/01/2026 00:00:00;_daysVisited!1;");
    EXPECT_EQ(StoredText(data, "SessionExitProvider").rfind("_sessionExitDataJson!{\"cohorts\":0,", 0), 0u);
    EXPECT_EQ(StoredText(data, "EventDistributionProvider"), "_distributionInfoJson!{\"_placements\":[5,4,2]};");
    EXPECT_EQ(StoredText(data, "LevelWinInfoProvider"),
              "_levelStartCount!1;_levelWinCount!1;_levelLoseCount!0;_levelRestartCount!0;");
    // The level runs from the touch at frames 40 to 50 to its completion at frame 200, which is
    // 2.5 to 2.7 s.
    EXPECT_EQ(StoredText(data, "InLevelTimeProvider").rfind("_totalInLevelTime!2.", 0), 0u);
    EXPECT_EQ(StoredText(data, "InGameTimeProvider").rfind("_totalInGameTime!4.", 0), 0u);
    const auto killedRun = JsonLines(data / "analytics.jsonl");
    EXPECT_EQ(UserValues(killedRun, "TotalIAPSpent"), std::vector<engine::Json>{2.99});
    EXPECT_EQ(UserValues(killedRun, "Currency"), std::vector<engine::Json>{"USD"});

    // The relaunch reports the killed run's session and adds a purchase to the restored total.
    const RunResult run = RunFlingKeep("--headless --seconds 4 --data-dir '" + data.string() +
                                       "' --invoke DebugIAPManager.TestIAPPurchasingProcessedSuccess@60");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto relaunch = From(JsonLines(data / "analytics.jsonl"), killedRun.size());
    const auto session = Events(relaunch, "Session");
    ASSERT_EQ(session.size(), 1u);
    EXPECT_NEAR(session[0]["ints"]["SessionDuration"].get<int>(), 5, 1);
    EXPECT_EQ(session[0]["ints"]["InterstitialCount"], 1);
    EXPECT_EQ(session[0]["ints"]["RvCompletedCount"], 1);
    EXPECT_EQ(session[0]["ints"]["LevelsCompleted"], 1);
    ASSERT_EQ(Events(relaunch, "XED").size(), 1u);
    EXPECT_EQ(Events(relaunch, "XED")[0]["strings"]["Concat3"], "Fs,Rv,LvlCpl");
    // The restored 2.99 plus the new purchase of 2.99, sent as one update; the restored total
    // alone is not sent again.
    EXPECT_EQ(UserValues(relaunch, "TotalIAPSpent"), std::vector<engine::Json>{5.98});
    EXPECT_EQ(UserValues(relaunch, "TotalSessionCount"), std::vector<engine::Json>{2});
    EXPECT_EQ(StoredText(data, "TotalPlayedSessionCounteProvider"), "_playedSessionsCount!2;");
}

// The number stored after the state key of a provider's text ("_totalInGameTime!12.5;"
// gives 12.5), or -1 when nothing is stored.
double StoredSeconds(const std::filesystem::path& data, const char* component)
{
    // Read afresh on each call, so a loop can poll it. The -1 for a text without a value lies
    // below the waiting threshold and keeps the loop going.
    const std::string text = StoredText(data, component);
    const std::size_t value = text.find('!');
    return value == std::string::npos ? -1.0 : std::stod(text.substr(value + 1));
}

// In-level time is stored when a level ends, in-game time at intervals, so a kill can leave the
// second behind the first, but by no more than one interval.
TEST(AnalyticsRun, AKilledRunKeepsItsInGameTimeAboveItsInLevelTime)
{
    const auto data = ScratchDirectory("analytics-killed-clock") / "data";
    const pid_t child =
        SpawnFlingKeep({"--headless", "--autoplay", "--frames", "60000000", "--data-dir", data.string()});
    ASSERT_GT(child, 0);
    // Killed at some moment after two levels were played.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    bool ended = false;
    // Waits for 30 s of stored in-level time. Level 1 took about 19.6 s in the relaunch test, so
    // this normally needs a second finished level.
    while (StoredSeconds(data, "InLevelTimeProvider") < 30.0 && std::chrono::steady_clock::now() < deadline &&
           !(ended = ::waitpid(child, &status, WNOHANG) == child)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(ended) << "the run ended before it was killed";
    // Waits a further 0 to 399 ms, taken from the clock, so that the kill falls at varying points
    // between two saves.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::chrono::steady_clock::now().time_since_epoch().count() % 400));
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Both times are read after the process is dead; read earlier, one could change between the
    // two calls.
    const double inLevel = StoredSeconds(data, "InLevelTimeProvider");
    const double inGame = StoredSeconds(data, "InGameTimeProvider");
    ASSERT_GE(inLevel, 30.0);
    // With 40 s in levels, an in-game time of 35 s still passes and 34.9 s does not.
    EXPECT_GE(inGame, inLevel - InGameSaveInterval) << "in-game " << inGame << " s, in-level " << inLevel << " s";
}

}  // namespace
