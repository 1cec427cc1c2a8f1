/*
 * Drives the game program through its command line and judges it from outside, by exit status,
 * printed text and the files it leaves. Tests that need files work in a scratch directory or on a
 * copy of the content, then parse the JSON report or search the output. The parameterized fixtures
 * send tables of bad cases through one body each, and a row's name also names its directory.
 * Broken scenes and levels are tried twice, by a run and by --validate, and both must print the
 * same text.
 */
#include "RunSupport.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace apptest;

TEST(CommandLine, HeadlessRunWritesTheReport)
{
    const auto dir = ScratchDirectory("headless-report");
    const RunResult run = RunFlingKeep("--headless --frames 120 --data-dir '" + (dir / "data").string() +
                                       "' --report '" + (dir / "r.json").string() + "'");
    // Fatal, because a failed run may leave no report for the next line to read; the program's
    // output then explains why.
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["frames"], 120);
    // 120 frames at 60 per second give 2.0 seconds; the tolerance allows for floating-point
    // rounding.
    EXPECT_NEAR(report["simulated_seconds"].get<double>(), 2.0, 1e-6);
    for (const char* key :
         {"scene", "level_index", "game_state", "levels_won", "levels_lost", "coins", "turrets_bought", "tower_hp",
          "enemies_alive", "errors", "warnings", "frame_ms_mean", "frame_ms_max"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "preferences.db"));
}

struct BadRun {
    // Becomes the test's name suffix and part of its directory name, so it must be unique in the
    // table and hold only letters, digits and underscores.
    const char* name;
    const char* arguments;  // {dir} is replaced by the test's scratch directory
    // Text that must occur in the output. It names the wrong option, field or value, so a failure
    // for some other reason does not pass.
    const char* expected;
};

class BadInput : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadInput, EndsWithAClearErrorAndANonZeroStatus)
{
    const BadRun& bad = GetParam();
    const auto dir = ScratchDirectory(std::string("bad-") + bad.name);
    // The event lacks "y", so the message must point at events[0]. Other rows use this file as a
    // plain file where a folder is needed, as in {dir}/script.json/b.html.
    WriteFile(dir / "script.json", R"({"events": [{"frame": 10, "type": "down", "x": 1}]})");
    WriteFile(dir / "broken.json", "{\"events\": [");
    // A recording can name its scene, and a path in that place must be refused just as it is after
    // --scene.
    WriteFile(dir / "away.json", R"({"scene": "../../etc/passwd", "events": []})");
    // The first frame time is acceptable and the second is not, so the expected frame_seconds[1]
    // shows that the index counts from 0 and belongs to the bad entry.
    WriteFile(dir / "long_frame.json", R"({"frame_seconds": [0.016, 1e30], "events": []})");
    // 1e300 fits a double but not a float; the message must quote the range 0 to 3600.
    WriteFile(dir / "huge_frame.json", R"({"frame_seconds": [1e300], "events": []})");
    // 1e20 is beyond a 64-bit integer, whose unsigned maximum is about 1.8e19, so it has to be
    // refused before it is converted to a frame number.
    WriteFile(dir / "far_frame.json", R"({"events": [{"frame": 1e20, "type": "down", "x": 1, "y": 1}]})");
    WriteFile(dir / "far_start.json", R"({"utc_start": "9999-12-31T23:59:59Z", "events": []})");
    // The braces are escaped because a bare { has a meaning of its own in a regular expression.
    // Rows without {dir} pass through unchanged.
    const std::string arguments = std::regex_replace(bad.arguments, std::regex("\\{dir\\}"), dir.string());
    const RunResult run = RunFlingKeep(arguments + " --data-dir '" + (dir / "data").string() + "'");
    EXPECT_NE(run.status, 0) << run.output;
    // A shell reports a program killed by signal N as 128 + N, for example 139 for a segmentation
    // fault (signal 11), so a crash does not count as a refusal.
    EXPECT_LT(run.status, 128) << "crashed: " << run.output;
    EXPECT_NE(run.output.find(bad.expected), std::string::npos) << run.output;
}

// Some rows sit just past a limit: 18446744073709551616 is 2^64, one more than the largest
// unsigned 64-bit number, and --seconds 1 lasts 60 frames, so a call at frame 61 comes one frame
// too late. Others combine options that do not go together, such as --frames with --seconds. The
// last rows give output paths that cannot be written: a device, a directory and a path below a
// plain file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadRun{"option", "--headless --bogus", "--bogus"}, BadRun{"frames", "--headless --frames -3", "--frames"},
        BadRun{"frames_negative", "--headless --frames -5", "from 1 to 60000000, got '-5'"},
        BadRun{"frames_huge", "--headless --frames 99999999999999999999", "from 1 to 60000000"},
        BadRun{"frames_fraction", "--headless --frames 2.5", "whole number of frames"},
        BadRun{"seconds_nan", "--headless --seconds nan", "at most 1000000, got 'nan'"},
        BadRun{"seconds_infinite", "--headless --seconds inf", "got 'inf'"},
        BadRun{"seconds_huge", "--headless --seconds 1e300", "got '1e300'"},
        BadRun{"seconds_past_range", "--headless --seconds 40000000", "at most 1000000"},
        BadRun{"seconds_zero", "--headless --seconds 0", "above 0"},
        BadRun{"screenshot_frame", "--headless --screenshot {dir}/s.png --screenshot-frame 0", "--screenshot-frame"},
        BadRun{"both_lengths", "--headless --frames 3 --seconds 2", "excludes"},
        BadRun{"invoke", "--headless --invoke Nonsense", "is not of the form Type.Method@N"},
        BadRun{"script_field", "--headless --frames 5 --input-script {dir}/script.json", "events[0]"},
        BadRun{"script_syntax", "--headless --frames 5 --input-script {dir}/broken.json", "broken.json"},
        BadRun{"scene_name", "--headless --frames 5 --scene ../../etc", "is not a scene name"},
        BadRun{"missing_scene", "--headless --frames 5 --scene nowhere", "scenes/nowhere.json"},
        BadRun{"invoke_target", "--headless --frames 5 --invoke NoSuchManager.Show@3",
               "no active NoSuchManager component"},
        BadRun{"screenshot_names", "--headless --frames 5 --screenshot {dir}/a.png --screenshot-frame 3,5",
               "several frames need a name pattern"},
        BadRun{"screenshot_late", "--headless --frames 5 --screenshot {dir}/a.png --screenshot-frame 9",
               "the run ended before frame 9"},
        BadRun{"window_screenshot", "--screenshot {dir}/a.png", "need --headless"},
        BadRun{"recorded_scene", "--headless --input-script {dir}/away.json", "is not a scene name"},
        BadRun{"record_unwritable", "--headless --frames 5 --record {dir}/script.json/session.json",
               "--record: cannot write"},
        BadRun{"utc_start_form", "--headless --frames 5 --utc-start 2026-01-01", "--utc-start"},
        BadRun{"utc_start_date", "--headless --frames 5 --utc-start 2026-02-30T00:00:00Z", "2026-02-30T00:00:00Z"},
        BadRun{"utc_start_window", "--utc-start 2026-01-01T00:00:00Z", "need --headless"},
        BadRun{"skill_range", "--headless --autoplay-skill 1.5", "--autoplay-skill"},
        BadRun{"skill_window", "--autoplay-skill 0.5", "need --headless"},
        BadRun{"level_zero", "--headless --level 0", "--level"},
        BadRun{"levels_alone", "--headless --levels 1-3", "--levels requires --balance-report"},
        BadRun{"levels_backwards", "--balance-report {dir}/b.html --levels 5-3", "not a level or a range"},
        BadRun{"balance_headless", "--balance-report {dir}/b.html --headless", "runs its own games"},
        // Numbers past what the run can use, refused before it starts.
        BadRun{"seed_negative", "--headless --frames 5 --seed -1", "--seed"},
        BadRun{"seed_past_range", "--headless --frames 5 --seed 18446744073709551616", "--seed"},
        BadRun{"skill_nan", "--headless --frames 5 --autoplay-skill nan", "got 'nan'"},
        BadRun{"skills_nan", "--balance-report {dir}/b.html --skills 0,nan", "got 'nan'"},
        BadRun{"levels_too_many", "--balance-report {dir}/b.html --levels 1-99999", "at most 100"},
        BadRun{"invoke_after_the_end", "--headless --frames 10 --invoke DebugAdsManager.ShowDebugFS@100",
               "the run ends at frame 10"},
        BadRun{"invoke_after_the_seconds", "--headless --seconds 1 --invoke DebugAdsManager.ShowDebugFS@61",
               "the run ends at frame 60"},
        BadRun{"utc_start_year_zero", "--headless --frames 5 --utc-start 0000-01-01T00:00:00Z", "from 1970 to 2199"},
        BadRun{"utc_start_year_9999", "--headless --frames 5 --utc-start 9999-12-31T23:59:59Z", "from 1970 to 2199"},
        BadRun{"recorded_start_far", "--headless --input-script {dir}/far_start.json", "from 1970 to 2199"},
        BadRun{"frame_seconds_long", "--headless --input-script {dir}/long_frame.json", "frame_seconds[1]"},
        BadRun{"frame_seconds_huge", "--headless --input-script {dir}/huge_frame.json", "from 0 to 3600"},
        BadRun{"script_frame_huge", "--headless --input-script {dir}/far_frame.json", "\"frame\" is too large"},
        // Output files that could not be written are refused before the run.
        BadRun{"report_fifo", "--headless --frames 5 --report /dev/null", "a device, not a regular file"},
        BadRun{"balance_under_a_file", "--balance-report {dir}/script.json/b.html", "is not a folder"},
        BadRun{"report_directory", "--headless --frames 5 --report {dir}", "a directory, not a regular file"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return std::string(info.param.name); });

struct BrokenContent {
    const char* name;
    // Becomes the whole of scenes/game.json, so nothing else in that scene can cause the message.
    const char* sceneText;
    const char* expected;
};

class BrokenGameScene : public ::testing::TestWithParam<BrokenContent> {};

TEST_P(BrokenGameScene, IsReportedByTheRunAndByValidate)
{
    const BrokenContent& broken = GetParam();
    const auto content = CopyOfContent(std::string("content-") + broken.name);
    WriteFile(content / "scenes" / "game.json", broken.sceneText);
    const std::string data = (content.parent_path() / "data").string();

    const RunResult run =
        RunFlingKeep("--headless --frames 30 --content '" + content.string() + "' --data-dir '" + data + "'");
    // Broken content ends a run with 2, while --validate answers with 1; the two codes are checked
    // separately.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(broken.expected), std::string::npos) << run.output;

    const RunResult check = RunFlingKeep("--validate --content '" + content.string() + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find(broken.expected), std::string::npos) << check.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenGameScene,
    ::testing::Values(
        BrokenContent{"syntax", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "scenes/game.json: parse error at line 2"},
        BrokenContent{"type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                      "object 'A': unknown component type 'Nope'"},
        BrokenContent{"field",
                      R"({"objects": [{"name": "A", "components": [{"type": "Loader", "fields": {"_x": 1}}]}]})",
                      "component 'Loader': unknown field '_x'"},
        BrokenContent{"reference", R"({"objects": [{"name": "A", "children": [{"instance": "props/none.json"}]}]})",
                      "props/none.json"}),
    [](const ::testing::TestParamInfo<BrokenContent>& info) { return std::string(info.param.name); });

TEST(CommandLine, DamagedPreferencesAreMovedAsideAndTheGameStartsFresh)
{
    const auto dir = ScratchDirectory("damaged-prefs");
    // 4096 bytes of x cannot be read as preferences. They are written before the run so that the
    // game meets them when it starts.
    WriteFile(dir / "data" / "preferences.db", std::string(4096, 'x'));
    const RunResult run = RunFlingKeep("--headless --frames 60 --data-dir '" + (dir / "data").string() +
                                       "' --report '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["warnings"].size(), 1u) << report["warnings"].dump();
    EXPECT_EQ(report["level_index"], 0);
    // Counts on after the first match, so a second copy set aside by the same run would show.
    int movedAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data")) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            ++movedAside;
            EXPECT_EQ(ReadFile(entry.path()), std::string(4096, 'x'));  // kept as it was
        }
    }
    EXPECT_EQ(movedAside, 1);
}

// The level index starts at 0, so one LoadNextLevel at frame 60 must leave it at 1. The 140 frames
// that follow give the new level time to load before the report is written.
TEST(CommandLine, InvokeCallsANamedMethodAtItsFrame)
{
    const auto dir = ScratchDirectory("invoke");
    const RunResult run = RunFlingKeep("--headless --frames 200 --invoke LevelManager.LoadNextLevel@60 --data-dir '" +
                                       (dir / "data").string() + "' --report '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["level_index"], 1);
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
}

// Compares state hashes: the same seed and script must give the same hash, and a change in either
// one must give another.
TEST(CommandLine, SameSeedAndInputReplayTheSameRun)
{
    const auto dir = ScratchDirectory("replay");
    // A drag: pressed at frame 40, moved at frame 70 and let go at frame 80, early in a run of 20
    // seconds.
    WriteFile(dir / "touch.json", R"({"events": [{"frame": 40, "type": "down", "x": 270, "y": 300},
                                                {"frame": 70, "type": "move", "x": 200, "y": 500},
                                                {"frame": 80, "type": "up", "x": 200, "y": 500}]})");
    // The same press at the same frame and place, but let go there four frames later without a
    // move, so the scripts differ only after the press.
    WriteFile(dir / "other.json", R"({"events": [{"frame": 40, "type": "down", "x": 270, "y": 300},
                                                {"frame": 44, "type": "up", "x": 270, "y": 300}]})");
    // Runs the game once and returns the hash from its report. Each name has its own data
    // directory, because preferences saved by one run could change how the next one starts.
    auto hashOf = [&](const std::string& name, int seed, const char* script) {
        const auto data = dir / ("data-" + name);
        const auto report = dir / ("r-" + name + ".json");
        const RunResult result = RunFlingKeep("--headless --seconds 20 --seed " + std::to_string(seed) +
                                              " --input-script '" + (dir / script).string() + "' --data-dir '" +
                                              data.string() + "' --report '" + report.string() + "'");
        // Not a fatal assertion: those return without a value, which does not compile in a lambda
        // that returns a string.
        EXPECT_EQ(result.status, 0) << result.output;
        return engine::Json::parse(ReadFile(report))["state_hash"].get<std::string>();
    };
    const std::string first = hashOf("first", 7, "touch.json");
    EXPECT_EQ(hashOf("again", 7, "touch.json"), first);
    // The controls: the hash does tell runs apart.
    EXPECT_NE(hashOf("seed", 8, "touch.json"), first) << "another seed";
    EXPECT_NE(hashOf("input", 7, "other.json"), first) << "another input";
}

// The list 130,10,10 is unsorted and repeats a frame, yet must give one picture each for 10 and
// 130. The interval of 50 adds 50 and 100; 150 lies past the end. Frame 130 is the last of the run
// and still counts.
TEST(CommandLine, ScreenshotsOfListedAndEveryNthFrames)
{
    const auto dir = ScratchDirectory("screenshots");
    // The frame number fills %03d, padded to three digits, so frame 10 gives s-010.png.
    const RunResult run = RunFlingKeep("--headless --frames 130 --screenshot '" + (dir / "s-%03d.png").string() +
                                       "' --screenshot-frame 130,10,10 --screenshot-every 50 --data-dir '" +
                                       (dir / "data").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::set<std::string> shots;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") shots.insert(entry.path().filename().string());
    }
    EXPECT_EQ(shots, (std::set<std::string>{"s-010.png", "s-050.png", "s-100.png", "s-130.png"}));
}

TEST(CommandLine, ValidateReportsAssetFilesNoSceneUses)
{
    const auto content = CopyOfContent("unused-assets");
    // Neither file is referred to by a scene, so --validate has to find them by looking through
    // the asset folders.
    WriteFile(content / "particles" / "unused.json", R"({"lifetime": "long"})");
    WriteFile(content / "materials" / "unused.json", R"({"shininess": 3})");
    const RunResult check = RunFlingKeep("--validate --content '" + content.string() + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find("particles/unused.json"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("materials/unused.json: not a usable asset"), std::string::npos) << check.output;
    // One problem for each of the two files; a third would come from the copied content itself or
    // from a fault reported twice.
    EXPECT_NE(check.output.find("2 problems found"), std::string::npos) << check.output;
}

// The baseline for the tests that damage a copy: their messages can be put down to the damage only
// if the undamaged content passes.
TEST(CommandLine, ValidateAcceptsTheShippedContent)
{
    const RunResult run = RunFlingKeep("--validate");
    EXPECT_EQ(run.status, 0) << run.output;
}

// A level that cannot be played or can never end: --validate names it, and a normal run
// stops with the same message instead of playing it.
struct BrokenLevel {
    const char* name;
    const char* from;  // pattern in content/levels/level_01.json, and its replacement
    const char* to;
    const char* expected;
};

class BrokenLevelRule : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BrokenLevelRule, StopsTheRunAndFailsValidation)
{
    const BrokenLevel& broken = GetParam();
    const auto content = CopyOfContent(std::string("level-") + broken.name);
    const auto file = content / "levels" / "level_01.json";
    const std::string text = ReadFile(file);
    // Replaces all matches, which the no_enemies row relies on: a single wave left with a count
    // above 0 would still bring enemies.
    const std::string changed = std::regex_replace(text, std::regex(broken.from), broken.to);
    // If the level file changes so that the pattern no longer matches, the test stops here instead
    // of running intact content and blaming the rule.
    ASSERT_NE(changed, text) << broken.from;
    WriteFile(file, changed);
    const std::string data = (content.parent_path() / "data").string();

    const RunResult run =
        RunFlingKeep("--headless --frames 30 --content '" + content.string() + "' --data-dir '" + data + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(broken.expected), std::string::npos) << run.output;

    const RunResult check = RunFlingKeep("--validate --content '" + content.string() + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find(broken.expected), std::string::npos) << check.output;
}

// In corner_cut the way down from (-4.30, 2.90) to (0.20, 0.90) has a slope of -2.0 / 4.5. Taking
// the node as the capsule's centre, the centre of its round foot runs 0.60 lower: 2.167 at x =
// -4.00, which is 0.167 above the corner. Square to the path that is about 0.152, and less the
// radius of 0.30 it leaves the -0.15 in the message. Patterns escape { and [, replacements do not,
// as only the patterns are regular expressions.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevelRule,
    ::testing::Values(BrokenLevel{"tower_without_hp", R"("_maxHP": 100)", R"("_maxHP": 0)", "the tower's _maxHP is 0"},
                      BrokenLevel{"negative_hp", R"("_maxHP": 100)", R"("_maxHP": -5)", "the tower's _maxHP is -5"},
                      BrokenLevel{"no_enemies", R"("EnemiesCount": [0-9]+)", R"("EnemiesCount": 0)",
                                  "the waves of the level bring no enemies"},
                      BrokenLevel{"negative_count", R"("EnemiesCount": 2,)", R"("EnemiesCount": -2,)",
                                  "wave 1 has a negative count of characters (-2)"},
                      BrokenLevel{"spawn_index", R"("SpawnPointIndex": 1,)", R"("SpawnPointIndex": 7,)",
                                  "wave 1 uses spawn point 7"},
                      // The hill's edge node moved 0.3 back onto the hill: the way down cuts its corner.
                      BrokenLevel{"corner_cut", R"("HillEdge", "transform": \{"position": \[-4, 2.9)",
                                  R"("HillEdge", "transform": {"position": [-4.3, 2.9)",
                                  "levels/level_01.json: Graph on 'Level01_Meadow/Paths': segment HillEdge (-4.30, "
                                  "2.90) - RampFoot (0.20, 0.90): a standing enemy (capsule 0.60 x 1.80) clears the "
                                  "ground by -0.15 at the corner (-4.00, 2.00) of 'Hill'; it would stall there"}),
    [](const ::testing::TestParamInfo<BrokenLevel>& info) { return std::string(info.param.name); });

TEST(CommandLine, AContentDirectoryWithoutTheBuildListIsNamed)
{
    const auto dir = ScratchDirectory("empty-content");
    // The directory exists but is empty, so what is missing is build.json and not the folder.
    std::filesystem::create_directories(dir / "content");
    for (const char* mode : {"--headless --frames 5", "--validate"}) {
        const RunResult run = RunFlingKeep(std::string(mode) + " --content '" + (dir / "content").string() +
                                           "' --data-dir '" + (dir / "data").string() + "'");
        EXPECT_NE(run.status, 0) << mode;
        EXPECT_NE(
            run.output.find("\"build.json\": no such file in the content directory " + (dir / "content").string()),
            std::string::npos)
            << mode << ": " << run.output;
    }
}

TEST(CommandLine, SaveFailuresAtTheEndOfARunAreInItsReport)
{
    // A data directory under a plain file cannot be made: every save fails and says so.
    const auto dir = ScratchDirectory("unsaveable");
    // An empty ordinary file, so that creating file/data below it has to fail.
    WriteFile(dir / "file", "");
    const RunResult run = RunFlingKeep("--headless --frames 60 --data-dir '" + (dir / "file" / "data").string() +
                                       "' --report '" + (dir / "r.json").string() + "'");
    // Failed saves leave the exit status at 0, so the report is where a caller can learn of them.
    ASSERT_EQ(run.status, 0) << run.output;
    const auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    // Holds no quotes or backslashes, so it reads the same in the printed output and in the JSON
    // text from dump().
    const std::string failure = "Preferences: cannot save to";
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    // Without this check the comparison below would also hold for 0 and 0, when no save was tried.
    ASSERT_GT(count(run.output, failure), 0) << run.output;
    // Equal counts mean that failures from the saves at the end of the run reached the report too.
    EXPECT_EQ(count(report["errors"].dump(), failure), count(run.output, failure)) << report["errors"].dump();
}

TEST(CommandLine, WindowPlayWithoutADisplayIsRefusedAtOnce)
{
    // Without a display SDL would fall back to drivers that show nothing and the game
    // would run unseen for ever; `timeout` ends such a run.
    const auto dir = ScratchDirectory("no-display");
    // The first setting removes the display variables; the second also asks for SDL's dummy driver
    // by name, which must be refused as well.
    for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy"}) {
        const RunResult run = RunCommand(std::string(environment) + " timeout 60 '" + FLINGKEEP_EXECUTABLE +
                                         "' --data-dir '" + (dir / "data").string() + "'");
        // timeout answers 124 when it has to end a program, so a status of 1 shows that the game
        // stopped by itself.
        EXPECT_EQ(run.status, 1) << environment << ": " << run.output;
        EXPECT_NE(run.output.find("no display was found"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    }
}

TEST(CommandLine, HelpListsTheOptions)
{
    const RunResult run = RunFlingKeep("--help");
    EXPECT_EQ(run.status, 0);
    // Looks for the bare option names, so the wording and order of the help text can change
    // freely.
    for (const char* option :
         {"--headless", "--frames", "--seed", "--data-dir", "--input-script", "--report", "--invoke", "--validate",
          "--utc-start", "--autoplay-skill", "--level", "--balance-report", "--levels", "--seeds", "--skills"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}
