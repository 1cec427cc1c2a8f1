// --record writes a run as an input script that --input-script replays to the same end:
// the bot's touches, the seed, the frame lengths and the preferences the run started
// with are all in it.

#include "RunSupport.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace apptest;

namespace {
// Runs the game headless as a child process, lets one run's files feed the next, and compares what
// the runs leave in a scratch directory. A run writes a script and a JSON report, and a later run
// plays a script and writes its own report, so two reports can be held against each other.
// ReadFile gives an empty string for a missing file, so a report is parsed only after the exit
// status of the run that wrote it has been asserted.
engine::Json ReadJson(const std::filesystem::path& file)
{
    return engine::Json::parse(ReadFile(file));
}
}  // namespace

TEST(RecordReplay, RecordedAutoplayRunReplaysToTheSameStateWithoutTheBot)
{
    const auto dir = ScratchDirectory("record-replay");
    const std::string played = "--data-dir '" + (dir / "played").string() + "'";
    // A first run wins level 1 and leaves that progress behind, which the recorded
    // run then starts from.
    ASSERT_EQ(RunFlingKeep("--headless --autoplay --seconds 40 " + played).status, 0);

    const RunResult recorded =
        RunFlingKeep("--headless --autoplay --seconds 45 --seed 11 " + played + " --record '" +
                     (dir / "session.json").string() + "' --report '" + (dir / "recorded.json").string() + "'");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const engine::Json session = ReadJson(dir / "session.json");
    EXPECT_EQ(session["seed"], 11);
    // 45 seconds at 60 frames a second are 2700 frames, with one length stored for each.
    EXPECT_EQ(session["frame_seconds"].size(), 2700u);
    // Both runs so far share one data directory, so this is the progress of the first run, as it
    // stood when the recording began.
    EXPECT_EQ(session["preferences"]["CurrentLevel"]["int"], 1);
    EXPECT_GT(session["events"].size(), 10u) << "the bot's touches are the recorded input";

    // The replay needs neither --seed nor --frames nor the played data directory.
    const RunResult replayed =
        RunFlingKeep("--headless --input-script '" + (dir / "session.json").string() + "' --data-dir '" +
                     (dir / "fresh").string() + "' --report '" + (dir / "replayed.json").string() + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const engine::Json a = ReadJson(dir / "recorded.json");
    const engine::Json b = ReadJson(dir / "replayed.json");
    // No frame count is passed to the replay, so its length comes from the script.
    EXPECT_EQ(b["frames"], 2700);
    // The hash alone would show a difference; the other keys help to tell where the two runs
    // parted.
    for (const char* key : {"state_hash", "frames", "level_index", "levels_won", "levels_lost", "tower_hp"}) {
        EXPECT_EQ(a[key], b[key]) << key;
    }
    EXPECT_GE(a["levels_won"].get<int>(), 1) << "the recorded run played";
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh" / "preferences.db"))
        << "a replay runs on the recorded preferences, in memory";
}

TEST(RecordReplay, AReplayLeavesTheDataDirectoryByteForByte)
{
    const auto dir = ScratchDirectory("record-replay-logs");
    const auto data = dir / "data";
    const auto session = dir / "session.json";
    const RunResult recorded = RunFlingKeep("--headless --autoplay --seconds 25 --data-dir '" + data.string() +
                                            "' --record '" + session.string() + "'");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    std::vector<std::pair<std::filesystem::path, std::string>> before;
    for (const char* name : {"analytics.jsonl", "publisher.jsonl", "preferences.db"}) {
        // Two missing files would both read as empty text and compare equal, so existence is
        // asserted first.
        ASSERT_TRUE(std::filesystem::exists(data / name)) << name;
        before.emplace_back(data / name, ReadFile(data / name));
    }
    const RunResult replayed =
        RunFlingKeep("--headless --input-script '" + session.string() + "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    for (const auto& [file, text] : before) {
        // A plain comparison keeps a failure from printing both files in full, one of them a
        // database.
        EXPECT_TRUE(ReadFile(file) == text) << file << " was changed by the replay";
    }
}

TEST(RecordReplay, UnevenFrameLengthsOfARecordingAreReplayed)
{
    const auto dir = ScratchDirectory("uneven-frames");
    // A window's frames are not all 1/60 s: lengths from a recording change the run.
    std::string steps;
    // Every third frame from 0 to 399 is long: 134 frames of 0.031 s and 266 of 0.0125 s. The
    // first entry gets no comma, which keeps the array valid JSON.
    for (int i = 0; i < 400; ++i) steps += std::string(i ? "," : "") + (i % 3 == 0 ? "0.031" : "0.0125");
    WriteFile(dir / "uneven.json", R"({"frame_seconds": [)" + steps + R"(], "events": [
        {"frame": 60, "type": "down", "x": 270, "y": 300}, {"frame": 90, "type": "up", "x": 200, "y": 500}]})");
    WriteFile(dir / "even.json", R"({"events": [
        {"frame": 60, "type": "down", "x": 270, "y": 300}, {"frame": 90, "type": "up", "x": 200, "y": 500}]})");
    std::string hashes[3];
    const char* scripts[] = {"uneven.json", "uneven.json", "even.json"};
    // Runs 0 and 1 play the same script and run 2 the one without frame lengths. Each has its own
    // data directory, so no run starts from another's progress.
    for (int run = 0; run < 3; ++run) {
        const auto report = dir / ("r" + std::to_string(run) + ".json");
        const RunResult result =
            RunFlingKeep("--headless --frames 400 --input-script '" + (dir / scripts[run]).string() + "' --data-dir '" +
                         (dir / ("d" + std::to_string(run))).string() + "' --report '" + report.string() + "'");
        ASSERT_EQ(result.status, 0) << result.output;
        const engine::Json r = ReadJson(report);
        hashes[run] = r["state_hash"].get<std::string>();
        if (run == 0) {
            // 4.154 s and 3.325 s make 7.479 s, while 400 even frames of 1/60 s would make about
            // 6.667 s.
            EXPECT_NEAR(r["simulated_seconds"].get<double>(), 134 * 0.031 + 266 * 0.0125, 1e-3);
        }
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    // The touches fall on frames 60 and 90 in both scripts, so only the frame lengths can make the
    // states differ.
    EXPECT_NE(hashes[0], hashes[2]);
}
