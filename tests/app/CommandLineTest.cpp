#include "RunSupport.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <regex>

using namespace apptest;

TEST(CommandLine, HeadlessRunWritesTheReport)
{
    const auto dir = ScratchDirectory("headless-report");
    const RunResult run = RunFlingKeep("--headless --frames 120 --data-dir '" + (dir / "data").string() +
                                       "' --report '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["frames"], 120);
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
    const char* name;
    const char* arguments;  // {dir} is replaced by the test's scratch directory
    const char* expected;
};

class BadInput : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadInput, EndsWithAClearErrorAndANonZeroStatus)
{
    const BadRun& bad = GetParam();
    const auto dir = ScratchDirectory(std::string("bad-") + bad.name);
    WriteFile(dir / "script.json", R"({"events": [{"frame": 10, "type": "down", "x": 1}]})");
    WriteFile(dir / "broken.json", "{\"events\": [");
    const std::string arguments = std::regex_replace(bad.arguments, std::regex("\\{dir\\}"), dir.string());
    const RunResult run = RunFlingKeep(arguments + " --data-dir '" + (dir / "data").string() + "'");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_LT(run.status, 128) << "crashed: " << run.output;
    EXPECT_NE(run.output.find(bad.expected), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(BadRun{"option", "--headless --bogus", "--bogus"},
                      BadRun{"frames", "--headless --frames -3", "--frames"},
                      BadRun{"frames_negative", "--headless --frames -5", "from 1 to 60000000, got '-5'"},
                      BadRun{"frames_huge", "--headless --frames 99999999999999999999", "from 1 to 60000000"},
                      BadRun{"frames_fraction", "--headless --frames 2.5", "whole number of frames"},
                      BadRun{"seconds_nan", "--headless --seconds nan", "at most 1000000, got 'nan'"},
                      BadRun{"seconds_infinite", "--headless --seconds inf", "got 'inf'"},
                      BadRun{"seconds_huge", "--headless --seconds 1e300", "got '1e300'"},
                      BadRun{"seconds_past_range", "--headless --seconds 40000000", "at most 1000000"},
                      BadRun{"seconds_zero", "--headless --seconds 0", "above 0"},
                      BadRun{"screenshot_frame", "--headless --screenshot {dir}/s.png --screenshot-frame 0",
                             "--screenshot-frame"},
                      BadRun{"both_lengths", "--headless --frames 3 --seconds 2", "excludes"},
                      BadRun{"invoke", "--headless --invoke Nonsense", "is not of the form Type.Method@N"},
                      BadRun{"script_field", "--headless --frames 5 --input-script {dir}/script.json", "events[0]"},
                      BadRun{"script_syntax", "--headless --frames 5 --input-script {dir}/broken.json", "broken.json"},
                      BadRun{"scene_name", "--headless --frames 5 --scene ../../etc", "is not a scene name"},
                      BadRun{"missing_scene", "--headless --frames 5 --scene nowhere", "scenes/nowhere.json"},
                      BadRun{"invoke_target", "--headless --frames 5 --invoke NoSuchManager.Show@3",
                             "no active NoSuchManager component"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return std::string(info.param.name); });

struct BrokenContent {
    const char* name;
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
    WriteFile(dir / "data" / "preferences.db", std::string(4096, 'x'));
    const RunResult run = RunFlingKeep("--headless --frames 60 --data-dir '" + (dir / "data").string() +
                                       "' --report '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["warnings"].size(), 1u) << report["warnings"].dump();
    EXPECT_EQ(report["level_index"], 0);
    int movedAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data")) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            ++movedAside;
            EXPECT_EQ(ReadFile(entry.path()), std::string(4096, 'x'));  // kept as it was
        }
    }
    EXPECT_EQ(movedAside, 1);
}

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

TEST(CommandLine, SameSeedAndInputReplayTheSameRun)
{
    const auto dir = ScratchDirectory("replay");
    WriteFile(dir / "touch.json", R"({"events": [{"frame": 40, "type": "down", "x": 270, "y": 300},
                                                {"frame": 70, "type": "move", "x": 200, "y": 500},
                                                {"frame": 80, "type": "up", "x": 200, "y": 500}]})");
    std::string hashes[2];
    for (int run = 0; run < 2; ++run) {
        const auto data = dir / ("data" + std::to_string(run));
        const auto report = dir / ("r" + std::to_string(run) + ".json");
        const RunResult result =
            RunFlingKeep("--headless --seconds 20 --seed 7 --input-script '" + (dir / "touch.json").string() +
                         "' --data-dir '" + data.string() + "' --report '" + report.string() + "'");
        ASSERT_EQ(result.status, 0) << result.output;
        hashes[run] = engine::Json::parse(ReadFile(report))["state_hash"].get<std::string>();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST(CommandLine, ValidateReportsAssetFilesNoSceneUses)
{
    const auto content = CopyOfContent("unused-assets");
    WriteFile(content / "particles" / "unused.json", R"({"lifetime": "long"})");
    WriteFile(content / "materials" / "unused.json", R"({"shininess": 3})");
    const RunResult check = RunFlingKeep("--validate --content '" + content.string() + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find("particles/unused.json"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("materials/unused.json: not a usable asset"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("2 problems found"), std::string::npos) << check.output;
}

TEST(CommandLine, ValidateAcceptsTheShippedContent)
{
    const RunResult run = RunFlingKeep("--validate");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(CommandLine, WindowPlayWithoutADisplayIsRefusedAtOnce)
{
    // Without a display SDL would fall back to drivers that show nothing and the game
    // would run unseen for ever; `timeout` ends such a run.
    const auto dir = ScratchDirectory("no-display");
    for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy"}) {
        const RunResult run = RunCommand(std::string(environment) + " timeout 60 '" + FLINGKEEP_EXECUTABLE +
                                         "' --data-dir '" + (dir / "data").string() + "'");
        EXPECT_EQ(run.status, 1) << environment << ": " << run.output;
        EXPECT_NE(run.output.find("no display was found"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    }
}

TEST(CommandLine, HelpListsTheOptions)
{
    const RunResult run = RunFlingKeep("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--headless", "--frames", "--seed", "--data-dir", "--input-script", "--report", "--invoke", "--validate"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}
