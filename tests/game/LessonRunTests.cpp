// The lessons of the shipped levels, run headless as a player meets them: the first level
// that brings something new holds its waves after the first touch until a tap closes its
// bubble, that tap is not a touch for the game, and a lesson closed once never comes back.

#include "app/RunSupport.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace apptest;

namespace {

// Where taps go, in world units (the plane of the level): the sky, and the turtle of
// level 4 resting on its shelf.
struct Point {
    float x, y;
};
constexpr Point kSky{0.0f, 11.0f};
constexpr Point kTurtle{3.3f, 3.6f};
constexpr Point kFarLeft{-6.0f, 12.0f};
constexpr int kStartFrame = 60;

struct Script {
    std::vector<engine::Json> events;
    // A press at `from` held `frames` frames, the last of them at `to`.
    Script& Press(int frame, Point from, int frames = 1, Point to = {1e9f, 0})
    {
        if (to.x > 1e8f) to = from;
        events.push_back({{"frame", frame}, {"type", "down"}, {"x", from.x}, {"y", from.y}});
        if (frames > 1) events.push_back({{"frame", frame + frames - 1}, {"type", "move"}, {"x", to.x}, {"y", to.y}});
        events.push_back({{"frame", frame + frames}, {"type", "up"}, {"x", to.x}, {"y", to.y}});
        return *this;
    }
};

class LessonRun : public ::testing::Test {
protected:
    // Plays level `level` for `frames` frames with `script`, keeping the player's data in
    // `data`; returns the run report.
    static engine::Json Run(const std::filesystem::path& data, int level, const Script& script, int frames)
    {
        const auto scriptFile = data.parent_path() / ("script-" + std::to_string(frames) + ".json");
        std::ofstream(scriptFile) << engine::Json{{"units", "world"}, {"events", script.events}}.dump();
        const auto report = data.parent_path() / "report.json";
        const RunResult run = RunFlingKeep("--headless --level " + std::to_string(level) + " --frames " +
                                           std::to_string(frames) + " --data-dir '" + data.string() +
                                           "' --input-script '" + scriptFile.string() + "' --report '" +
                                           report.string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(report);
        return engine::Json::parse(in, nullptr, false);
    }
};

TEST_F(LessonRun, TheFirstLevelWithWallsHoldsItsWavesUntilATapClosesItsLesson)
{
    const auto dir = ScratchDirectory("lesson-hold");
    Script start;
    start.Press(kStartFrame, kSky);
    // Twelve seconds after the start: the lesson is open and nothing has come.
    const engine::Json held = Run(dir / "held", 2, start, kStartFrame + 12 * 60);
    EXPECT_EQ(held["game_state"], "playing");
    EXPECT_EQ(held["lesson_open"], "walls");
    EXPECT_EQ(held["enemies_alive"], 0);
    EXPECT_EQ(held["tower_hp"], 100);

    // Closed at 5 s, the waves come at once and the idle tower is attacked.
    Script closed = start;
    closed.Press(kStartFrame + 300, kSky);
    const engine::Json played = Run(dir / "closed", 2, closed, kStartFrame + 12 * 60);
    EXPECT_EQ(played["lesson_open"], "");
    EXPECT_GT(played["enemies_alive"].get<int>(), 0);
}

TEST_F(LessonRun, ALessonClosedOnceIsNotShownAgain)
{
    const auto dir = ScratchDirectory("lesson-once");
    Script closed;
    closed.Press(kStartFrame, kSky).Press(kStartFrame + 120, kSky);
    EXPECT_EQ(Run(dir / "data", 3, closed, kStartFrame + 240)["lesson_open"], "");

    // The same player plays the level again: the first touch starts the waves at once.
    Script start;
    start.Press(kStartFrame, kSky);
    const engine::Json again = Run(dir / "data", 3, start, kStartFrame + 8 * 60);
    EXPECT_EQ(again["lesson_open"], "");
    EXPECT_GT(again["enemies_alive"].get<int>(), 0);

    // A new player sees it.
    EXPECT_EQ(Run(dir / "other", 3, start, kStartFrame + 8 * 60)["lesson_open"], "turret_slot");
}

TEST_F(LessonRun, TheTapThatClosesALessonGrabsNothing)
{
    // Level 4's lesson is closed by a press on the turtle: once held still and once dragged
    // far away. Were the press a touch for the game, the drag would fling the turtle and
    // the two levels would part; they stay alike to the last bit.
    const auto dir = ScratchDirectory("lesson-grab");
    Script still;
    still.Press(kStartFrame, kSky).Press(kStartFrame + 120, kTurtle, 8);
    Script dragged;
    dragged.Press(kStartFrame, kSky).Press(kStartFrame + 120, kTurtle, 8, kFarLeft);
    const engine::Json a = Run(dir / "still", 4, still, kStartFrame + 400);
    const engine::Json b = Run(dir / "dragged", 4, dragged, kStartFrame + 400);
    EXPECT_EQ(a["lesson_open"], "");
    EXPECT_GT(a["enemies_alive"].get<int>(), 0) << "the waves go on after the tap";
    EXPECT_EQ(a["state_hash"], b["state_hash"]);
}

TEST_F(LessonRun, EveryLessonIsCarriedByTheFirstLevelThatBringsItsThing)
{
    // Which level teaches what is content; each lesson opens on its own level for a new
    // player, and the levels between open none of their own at their start.
    const auto dir = ScratchDirectory("lesson-levels");
    const std::vector<std::pair<int, std::string>> expected = {
        {1, ""}, {2, "walls"}, {3, "turret_slot"}, {4, "pit_turtle"}, {5, "both_sides"},
        {6, ""}, {7, "friends"}, {8, ""}, {11, "movers"}, {12, ""},
    };
    Script start;
    start.Press(kStartFrame, kSky);
    for (const auto& [level, lesson] : expected) {
        EXPECT_EQ(Run(dir / ("level" + std::to_string(level)), level, start, kStartFrame + 30)["lesson_open"], lesson)
            << "level " << level;
    }
}

}  // namespace
