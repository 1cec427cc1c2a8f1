/*
 * Checks that input scripts in JSON are loaded, refused with a helpful message when malformed, and
 * replayed frame by frame. A script becomes a list of events in frame order, which either an
 * InputSystem draws from its source in BeginFrame or a test draws directly with Poll. An event is
 * handed out once the frame asked for reaches its own, and the source is finished when none are
 * left. Positions given in world units pass through a conversion function that the caller
 * supplies.
 */
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInputSource.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Returns the message of the refusal, or a fixed text that holds none of the expected fragments,
// so a script that loads by mistake fails its case. An exception of another type is not caught and
// fails the test.
std::string LoadError(const std::string& script, ScriptInputSource::WorldToScreen worldToScreen = {})
{
    try {
        ScriptInputSource::LoadString(script, "taps.json", std::move(worldToScreen));
    } catch (const InputScriptError& error) {
        return error.what();
    }
    return "(loaded without error)";
}

// One malformed script. Every fragment must occur in the message, in whatever order, which leaves
// the rest of the wording free; the first field only labels a failure.
struct BadScript {
    const char* what;
    const char* script;
    std::vector<const char*> expectedFragments;
};

// Event indices in the messages count from 0. In the first case column 33 is the closing quote of
// "x", the end of the token found where a comma was due. In the case of frames out of order the
// two events at frame 8 are fine, as equal frames are allowed, and the 5 after them is refused as
// events[2].
const BadScript badScripts[] = {
    {"syntax error",
     "{\"events\": [\n  {\"frame\": 1, \"type\": \"down\" \"x\": 1, \"y\": 2}\n]}",
     {"taps.json", "syntax error", "line 2", "column 33"}},
    {"not an object", "[1, 2]", {"taps.json", "must be an object"}},
    {"missing events", R"({"units": "pixels"})", {"taps.json", "missing field \"events\""}},
    {"events not an array", R"({"events": {}})", {"\"events\" must be an array"}},
    {"unknown units", R"({"units": "meters", "events": []})", {"taps.json", "unknown units \"meters\""}},
    {"units not a string", R"({"units": 1, "events": []})", {"\"units\" must be a string"}},
    {"world units without converter", R"({"units": "world", "events": []})", {"taps.json", "world", "conversion"}},
    {"unknown type",
     R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 2}]})",
     {"taps.json", "events[0]", "unknown type \"tap\""}},
    {"missing type", R"({"events": [{"frame": 1}]})", {"events[0]", "missing field \"type\""}},
    {"missing x",
     R"({"events": [{"frame": 1, "type": "up", "x": 1, "y": 2}, {"frame": 2, "type": "down", "y": 2}]})",
     {"taps.json", "events[1]", "missing field \"x\""}},
    {"missing key", R"({"events": [{"frame": 1, "type": "key-down"}]})", {"events[0]", "missing field \"key\""}},
    {"missing frame", R"({"events": [{"type": "quit"}]})", {"events[0]", "missing field \"frame\""}},
    {"frame as string",
     R"({"events": [{"frame": "3", "type": "quit"}]})",
     {"events[0]", "\"frame\" must be an integer"}},
    {"fractional frame",
     R"({"events": [{"frame": 2.5, "type": "quit"}]})",
     {"events[0]", "\"frame\" must be an integer"}},
    {"negative frame", R"({"events": [{"frame": -1, "type": "quit"}]})", {"events[0]", "negative"}},
    {"number too large",
     R"({"events": [{"frame": 1e400, "type": "quit"}]})",
     {"taps.json", "number overflow parsing '1e400'"}},
    {"x as string",
     R"({"events": [{"frame": 1, "type": "move", "x": "10", "y": 2}]})",
     {"events[0]", "\"x\" must be a number"}},
    {"key as number",
     R"({"events": [{"frame": 1, "type": "key-up", "key": 27}]})",
     {"events[0]", "\"key\" must be a string"}},
    {"event not an object", R"({"events": [{"frame": 1, "type": "quit"}, 5]})", {"events[1]", "must be an object"}},
    {"frames out of order",
     R"({"events": [{"frame": 8, "type": "pause"}, {"frame": 8, "type": "resume"}, {"frame": 5, "type": "quit"}]})",
     {"taps.json", "events[2]", "out of order", "frame 5", "frame 8"}},
    {"negative finger",
     R"({"events": [{"frame": 1, "type": "down", "x": 1, "y": 2, "finger": -2}]})",
     {"events[0]", "\"finger\" must be an integer"}},
    {"negative seed", R"({"seed": -1, "events": []})", {"taps.json", "\"seed\" must be an unsigned integer"}},
    {"negative frame length", R"({"frame_seconds": [0.02, -1], "events": []})", {"taps.json", "frame_seconds[1]"}},
    {"fractional int preference",
     R"({"preferences": {"CurrentLevel": {"int": 1.5}}, "events": []})",
     {"taps.json", "preferences[\"CurrentLevel\"]"}},
};

TEST(ScriptInputSourceTest, BadScriptsAreRejectedWithMessagesThatNameTheProblem)
{
    for (const BadScript& bad : badScripts) {
        // No conversion is passed, which is what makes the script in world units fail.
        const std::string message = LoadError(bad.script);
        for (const char* fragment : bad.expectedFragments)
            EXPECT_NE(message.find(fragment), std::string::npos)
                << bad.what << ": expected \"" << fragment << "\" in: " << message;
    }
}

TEST(ScriptInputSourceTest, ReplaysThroughTheInputSystem)
{
    const char* script = R"({"events": [
        {"frame": 2, "type": "down", "x": 100, "y": 200},
        {"frame": 4, "type": "move", "x": 150, "y": 250},
        {"frame": 6, "type": "up", "x": 160, "y": 260},
        {"frame": 6, "type": "key-down", "key": "F12"},
        {"frame": 7, "type": "focus-lost"}
    ]})";
    InputSystem system;
    auto source = ScriptInputSource::LoadString(script);
    EXPECT_EQ(source->Units(), ScriptUnits::Pixels);
    // The system takes ownership of the source below, so this plain pointer is kept to ask it for
    // its state. It is good only as long as the system lives.
    ScriptInputSource* raw = source.get();
    system.AddSource(std::move(source));
    std::vector<InputEvent> applicationEvents;
    // The handler receives the focus loss but not the pointer and key events, which go into the
    // snapshot. That is why one event is expected at the end.
    system.applicationEventHandler = [&](const InputEvent& event) { applicationEvents.push_back(event); };

    struct Expected {
        bool held;
        Vector2 position;
    };
    // Indexed by frame. Between events the position and the held state keep their last values, and
    // on the frame of the release held is already false while the position is that of the release.
    const Expected expected[] = {{false, {0, 0}},    {false, {0, 0}},    {true, {100, 200}},  {true, {100, 200}},
                                 {true, {150, 250}}, {true, {150, 250}}, {false, {160, 260}}, {false, {160, 260}}};
    for (int frame = 0; frame < 8; ++frame) {
        // Asked before the frame begins: up to frame 7 the focus loss is still to come, so the
        // source must not report that it is finished.
        EXPECT_FALSE(raw->IsFinished()) << "frame " << frame;
        system.BeginFrame(frame);
        const InputSnapshot& s = system.Snapshot();
        EXPECT_EQ(s.pointerHeld, expected[frame].held) << "frame " << frame;
        EXPECT_EQ(s.pointerPosition, expected[frame].position) << "frame " << frame;
        // Down and up hold for their own frame only, whereas held spans frames 2 to 5.
        EXPECT_EQ(s.pointerDown, frame == 2) << "frame " << frame;
        EXPECT_EQ(s.pointerUp, frame == 6) << "frame " << frame;
        // The script never releases F12, yet it reads as down on frame 6 alone: a key press is
        // reported for one frame.
        EXPECT_EQ(s.IsKeyDown("F12"), frame == 6) << "frame " << frame;
    }
    EXPECT_TRUE(raw->IsFinished());
    EXPECT_TRUE(system.AllSourcesFinished());
    ASSERT_EQ(applicationEvents.size(), 1u);
    EXPECT_EQ(applicationEvents[0].type, InputEventType::FocusLost);
    EXPECT_EQ(applicationEvents[0].frame, 7);
}

TEST(ScriptInputSourceTest, WorldUnitsGoThroughTheConversionWhenPolled)
{
    const char* script = R"({"units": "world", "events": [
        {"frame": 1, "type": "down", "x": 2, "y": -1.5},
        {"frame": 1, "type": "key-down", "key": "A"},
        {"frame": 3, "type": "up", "x": -8, "y": 0}
    ]})";
    float scale = 10.0f;
    // The conversion captures scale by reference, so a later change takes effect and the variable
    // must outlive the polling. At scale 10 the point (2, -1.5) becomes (290, 465).
    auto source = ScriptInputSource::LoadString(script, "world.json", [&](Vector2 world) {
        return Vector2{270.0f + world.x * scale, 480.0f + world.y * scale};
    });
    EXPECT_EQ(source->Units(), ScriptUnits::World);

    std::vector<InputEvent> events;
    source->Poll(1, events);
    scale = 20.0f;  // the camera may change after loading; the conversion at poll time counts
    // Polling frame 5 also hands out the event of frame 3, which nobody polled, and it keeps its
    // own frame number. At scale 20 its x is 270 - 8 * 20 = 110. Poll appends, so the events from
    // the first call are still in the list.
    source->Poll(5, events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].position, (Vector2{290.0f, 465.0f}));
    EXPECT_EQ(events[1].key, "A");
    EXPECT_EQ(events[2].position, (Vector2{110.0f, 480.0f}));
    EXPECT_EQ(events[2].frame, 3);
    EXPECT_TRUE(source->IsFinished());
}

TEST(ScriptInputSourceTest, LoadsFromAFileAndNamesAMissingFile)
{
    const auto path = testsupport::ScratchDirectory("input-script-file") / "script.json";
    {
        // The enclosing block closes the stream, so the script is written out before it is loaded.
        std::ofstream file(path);
        file << R"({"events": [{"frame": 0, "type": "quit"}]})";
    }
    auto source = ScriptInputSource::LoadFile(path.string());
    ASSERT_EQ(source->Events().size(), 1u);
    EXPECT_EQ(source->Events()[0].type, InputEventType::Quit);
    // With the file removed, the same path serves as the missing file below.
    std::filesystem::remove(path);

    try {
        ScriptInputSource::LoadFile(path.string());
        FAIL() << "a missing file loaded";
    } catch (const InputScriptError& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

// With no events there is nothing to wait for, so the source is finished before it is first
// polled.
TEST(ScriptInputSourceTest, AnEmptyScriptIsFinishedAtOnce)
{
    auto source = ScriptInputSource::LoadString(R"({"events": []})");
    EXPECT_TRUE(source->IsFinished());
}

}  // namespace
