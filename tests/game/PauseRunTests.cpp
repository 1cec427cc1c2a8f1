// The pause of the shipped game, run headless with input scripts as a player would pause:
// the Escape key, the HUD's pause button, the platform sending the program away. Paused,
// the level stands still however long the pause lasts, and a resume plays on from where
// it stood; a touch on the open panel never reaches the game.

#include "app/RunSupport.h"
#include "engine/core/Json.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/StoredPreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace apptest;

namespace {

// Screen points (pixels of the 540×960 screen, origin bottom left) of the pause screens.
struct Point {
    int x, y;
};
constexpr Point kPauseButton{485, 830};
constexpr Point kResumeButton{270, 612};
constexpr Point kRestartButton{270, 525};
constexpr Point kLevelsButton{270, 437};
constexpr Point kBelowThePanel{270, 60};
constexpr Point kBesideThePanel{30, 500};
constexpr Point kFirstMapCell{101, 684};
constexpr Point kSettingsButton{270, 350};
constexpr Point kNextButton{270, 418};
// The music slider of the settings panel runs from x 95 to 445 at this height.
constexpr int kMusicSliderY = 595;
// Where the first touch of a level goes (the middle of the sky).
constexpr Point kSky{270, 400};

struct Script {
    std::vector<engine::Json> events;
    Script& Tap(int frame, Point p)
    {
        events.push_back({{"frame", frame}, {"type", "down"}, {"x", p.x}, {"y", p.y}});
        events.push_back({{"frame", frame + 1}, {"type", "up"}, {"x", p.x}, {"y", p.y}});
        return *this;
    }
    Script& Key(int frame, const char* key)
    {
        events.push_back({{"frame", frame}, {"type", "key-down"}, {"key", key}});
        events.push_back({{"frame", frame + 1}, {"type", "key-up"}, {"key", key}});
        return *this;
    }
    Script& Drag(int frame, Point from, Point to)
    {
        events.push_back({{"frame", frame}, {"type", "down"}, {"x", from.x}, {"y", from.y}});
        events.push_back({{"frame", frame + 5}, {"type", "move"}, {"x", to.x}, {"y", to.y}});
        events.push_back({{"frame", frame + 6}, {"type", "up"}, {"x", to.x}, {"y", to.y}});
        return *this;
    }
    Script& Event(int frame, const char* type)
    {
        events.push_back({{"frame", frame}, {"type", type}});
        return *this;
    }
};

class PauseRun : public ::testing::Test {
protected:
    static void Write(const std::filesystem::path& file, const Script& script)
    {
        std::ofstream(file) << engine::Json{{"units", "pixels"}, {"events", script.events}}.dump();
    }

    // Runs the game for `frames` frames with `script`; returns the run report.
    engine::Json Run(const std::string& name, const Script& script, int frames, const std::string& options = "")
    {
        const auto dir = ScratchDirectory("pause-" + name);
        const auto scriptFile = dir / "script.json";
        Write(scriptFile, script);
        const auto report = dir / "report.json";
        const RunResult run = RunFlingKeep("--headless --frames " + std::to_string(frames) + " --data-dir '" +
                                           (dir / "data").string() + "' --input-script '" + scriptFile.string() +
                                           "' --report '" + report.string() + "' " + options);
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(report);
        return engine::Json::parse(in, nullptr, false);
    }
};

TEST_F(PauseRun, EscapeFiveSecondsIntoAnIdleLevelHoldsItStillForAMinute)
{
    // The level starts at frame 60; Escape comes 5 s later; the run waits 60 s more.
    Script script;
    script.Tap(60, kSky).Key(360, "Escape");
    const engine::Json atThePause = Run("esc-at", script, 361);
    const engine::Json aMinuteLater = Run("esc-later", script, 361 + 60 * 60);
    EXPECT_EQ(aMinuteLater["game_state"], "playing");
    EXPECT_EQ(aMinuteLater["paused"], true);
    EXPECT_EQ(aMinuteLater["tower_hp"], atThePause["tower_hp"]);
    EXPECT_EQ(aMinuteLater["state_hash"], atThePause["state_hash"]) << "nothing in the scene moved";

    // Not paused, the idle level is lost within that minute.
    Script idle;
    idle.Tap(60, kSky);
    EXPECT_EQ(Run("esc-none", idle, 361 + 60 * 60)["game_state"], "lost");
}

TEST_F(PauseRun, APauseThenAResumePlaysOnFromWhereTheLevelStood)
{
    // 640 paused frames: a whole number of every frame-counted period of the game (the
    // walkers re-plan every 64 frames), so the paused run must match the plain one.
    Script plain;
    plain.Tap(60, kSky);
    Script byKey;
    byKey.Tap(60, kSky).Key(360, "Escape").Key(1000, "Escape");
    Script byButton;
    byButton.Tap(60, kSky).Tap(359, kPauseButton).Key(1000, "Escape");
    const engine::Json reference = Run("resume-plain", plain, 700);
    ASSERT_EQ(reference["game_state"], "playing");
    const engine::Json byKeyRun = Run("resume-key", byKey, 700 + 640);
    EXPECT_EQ(byKeyRun["paused"], false);
    EXPECT_EQ(byKeyRun["state_hash"], reference["state_hash"]) << "every object where the plain run has it";
    // The pointer left on the pause button moves the finger's own object, so only the game
    // is compared.
    const engine::Json byButtonRun = Run("resume-button", byButton, 700 + 640);
    EXPECT_EQ(byButtonRun["paused"], false);
    for (const char* key : {"game_state", "tower_hp", "enemies_alive", "coins"}) {
        EXPECT_EQ(byButtonRun[key], reference[key]) << key;
    }
}

TEST_F(PauseRun, AnApplicationPauseOpensThePanelAndTheGameWaitsForThePlayer)
{
    Script script;
    script.Tap(60, kSky).Event(360, "pause").Event(1000, "resume");
    const engine::Json atThePause = Run("app-at", script, 361);
    const engine::Json back = Run("app-back", script, 1600);
    EXPECT_EQ(back["paused"], true) << "back from the background, the pause panel waits for Resume";
    EXPECT_EQ(back["game_state"], "playing");
    EXPECT_EQ(back["state_hash"], atThePause["state_hash"]);
}

TEST_F(PauseRun, TouchesOnTheOpenPanelNeverStartOrPlayTheLevel)
{
    // Paused before the first touch: taps on the backdrop and on Resume start nothing.
    Script script;
    script.Key(40, "Escape").Tap(100, kBelowThePanel).Tap(160, kBesideThePanel).Tap(220, kResumeButton);
    const engine::Json waiting = Run("touch-waiting", script, 400);
    EXPECT_EQ(waiting["paused"], false);
    EXPECT_EQ(waiting["game_state"], "waiting");
    // The HUD's pause button is no touch for the game either.
    Script button;
    button.Tap(100, kPauseButton);
    const engine::Json pressed = Run("touch-button", button, 200);
    EXPECT_EQ(pressed["paused"], true);
    EXPECT_EQ(pressed["game_state"], "waiting");
    // After the resume a touch starts the level as ever.
    script.Tap(300, kSky);
    EXPECT_EQ(Run("touch-after", script, 400)["game_state"], "playing");
}

TEST_F(PauseRun, RestartAndALevelChosenOnTheMapLeaveTheLevelBeingPlayed)
{
    Script restart;
    restart.Tap(60, kSky).Key(600, "Escape").Tap(640, kRestartButton);
    const engine::Json restarted = Run("restart", restart, 700);
    EXPECT_EQ(restarted["paused"], false);
    EXPECT_EQ(restarted["game_state"], "waiting");
    EXPECT_EQ(restarted["level_index"], 0);
    EXPECT_EQ(restarted["tower_hp"], 100);

    // Started at level 3, the map holds levels 1 to 3; its first cell plays level 1.
    Script map;
    map.Tap(60, kSky).Key(300, "Escape").Tap(340, kLevelsButton).Tap(400, kFirstMapCell);
    const engine::Json chosen = Run("map", map, 500, "--level 3");
    EXPECT_EQ(chosen["paused"], false);
    EXPECT_EQ(chosen["level_index"], 0);
    EXPECT_EQ(chosen["game_state"], "waiting");
    EXPECT_EQ(chosen["levels_reached"], 3);
}

TEST_F(PauseRun, NextAfterAReplayedLevelFollowsTheCatalogueAndTheMapKeepsItsReach)
{
    // At level 3, level 1 chosen on the map and won: "Next" goes to level 2, not back to 3.
    Script script;
    script.Tap(60, kSky).Key(300, "Escape").Tap(340, kLevelsButton).Tap(400, kFirstMapCell).Tap(460, kSky);
    script.Tap(800, kNextButton);
    const engine::Json next =
        Run("next", script, 900, "--level 3 --invoke LevelCompleteDetector.TestCompleteEvent@520");
    EXPECT_EQ(next["levels_won"], 1);
    EXPECT_EQ(next["level_index"], 1);
    EXPECT_EQ(next["game_state"], "waiting");
    EXPECT_EQ(next["levels_reached"], 3) << "the replay takes nothing from the map";
    EXPECT_EQ(next["stars"], engine::Json::parse("[3, 0, 0]"));
}

TEST_F(PauseRun, TheBotResumesAPauseAndPlaysOn)
{
    const auto dir = ScratchDirectory("pause-bot");
    const RunResult run = RunFlingKeep("--headless --autoplay --seconds 60 --data-dir '" + (dir / "data").string() +
                                       "' --invoke PauseMenu.OnPauseBtnClick@600 --invoke PauseMenu.OnPauseBtnClick@1500"
                                       " --report '" + (dir / "report.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "report.json"));
    EXPECT_EQ(report["paused"], false);
    EXPECT_GE(report["levels_won"].get<int>(), 1);
    EXPECT_GE(report["stars_total"].get<int>(), report["levels_won"].get<int>()) << "every win earns a star";
}

TEST_F(PauseRun, StarsAndSettingsSurviveAKilledProcessAndDamagedStarsKeepTheRest)
{
    using gametest::StoredText;
    const auto dir = ScratchDirectory("pause-killed");
    const auto data = dir / "data";
    // Level 1 started and won (its tower untouched: three stars), then the music turned
    // down on the settings panel; the process is killed with nothing saved on the way out.
    Script script;
    script.Tap(60, kSky).Key(600, "Escape").Tap(620, kSettingsButton).Drag(640, {340, kMusicSliderY}, {182, kMusicSliderY});
    Write(dir / "script.json", script);
    const pid_t child = SpawnFlingKeep({"--headless", "--frames", "60000000", "--data-dir", data.string(),
                                        "--input-script", (dir / "script.json").string(), "--invoke",
                                        "LevelCompleteDetector.TestCompleteEvent@200"});
    ASSERT_GT(child, 0);
    const auto stored = [&data] {
        return !StoredText(data, "LevelStars").empty() && !StoredText(data, "MusicVolume").empty();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    bool ended = false;
    while (!stored() && std::chrono::steady_clock::now() < deadline &&
           !(ended = ::waitpid(child, &status, WNOHANG) == child)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(ended) << "the run ended before it was killed";
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_TRUE(stored()) << "nothing was stored before the kill";
    EXPECT_EQ(StoredText(data, "LevelStars"), "3");
    EXPECT_EQ(StoredText(data, "HighestLevel"), "1");

    // The next launch finds both: level 2 to play, level 1's stars on the map, the music low.
    const auto report = dir / "report.json";
    RunResult run = RunFlingKeep("--headless --frames 10 --data-dir '" + data.string() + "' --report '" +
                                 report.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    engine::Json relaunched = engine::Json::parse(ReadFile(report));
    EXPECT_EQ(relaunched["level_index"], 1);
    EXPECT_EQ(relaunched["stars"], engine::Json::parse("[3, 0]"));
    EXPECT_NEAR(relaunched["music_volume"].get<double>(), (182.0 - 95.0) / 350.0, 0.01);
    EXPECT_EQ(relaunched["warnings"].size(), 0u);

    // Damaged stars: a warning, level 1 keeps its stars where they can be read, and the rest
    // of the progress (the level to play, the settings) is as it was.
    {
        engine::PreferenceStore store(data / "preferences.db");
        store.SetString("LevelStars", "3?");
        ASSERT_TRUE(store.Save());
    }
    run = RunFlingKeep("--headless --frames 10 --data-dir '" + data.string() + "' --report '" + report.string() +
                       "'");
    ASSERT_EQ(run.status, 0) << run.output;
    relaunched = engine::Json::parse(ReadFile(report));
    ASSERT_EQ(relaunched["warnings"].size(), 1u);
    EXPECT_NE(relaunched["warnings"][0].get<std::string>().find("LevelStars"), std::string::npos);
    EXPECT_EQ(relaunched["stars"], engine::Json::parse("[3, 0]"));
    EXPECT_EQ(relaunched["level_index"], 1);
    EXPECT_NEAR(relaunched["music_volume"].get<double>(), (182.0 - 95.0) / 350.0, 0.01);
}

}  // namespace
