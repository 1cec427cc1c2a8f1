/*
 * Records the input of a four-frame run, writes it out as script text, loads that text and replays
 * it through a second InputSystem. Events flow from a programmable source through the first
 * system, where the attached recorder notes them along with the frame lengths. The reloaded script
 * is then compared at two levels: the raw events, and the text that Seen makes of each frame's
 * snapshot. Run settings such as seed, scene and preferences must survive the same trip.
 */
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/input/ScriptInputSource.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {
InputEvent Pointer(InputEventType type, float x, float y, int finger = 0)
{
    InputEvent event;
    event.type = type;
    event.position = {x, y};
    event.fingerId = finger;
    return event;
}
// What game code sees of a frame.
std::string Seen(const InputSnapshot& s)
{
    // Flattening the snapshot into one string lets a single comparison cover the pointer flags,
    // position, touches and newly pressed keys, and a failure prints both sides.
    std::string text = std::to_string(s.pointerDown) + std::to_string(s.pointerHeld) + std::to_string(s.pointerUp) +
                       " " + std::to_string(s.pointerPosition.x) + "," + std::to_string(s.pointerPosition.y);
    for (const Touch& touch : s.touches) text += " t" + std::to_string(touch.fingerId);
    for (const auto& key : s.keysDown) text += " +" + key;
    return text;
}
InputEvent Key(InputEventType type, const char* key)
{
    InputEvent event;
    event.type = type;
    event.key = key;
    return event;
}
}  // namespace

// What a recording writes reads back as the same events, frame lengths and run settings,
// to the last bit of every float, and replays to the same snapshots.
TEST(InputRecorderTest, RecordingReadsBackExactly)
{
    // The raw pointer is taken before the move, because the test goes on sending events through it
    // once the system holds the source.
    InputSystem input;
    auto source = std::make_unique<ProgrammableInputSource>();
    ProgrammableInputSource& programmed = *source;
    input.AddSource(std::move(source));
    InputRecorder recorder;
    recorder.Attach(input);

    // Values such as 1/60 and 1/3 have no exact binary form, so they reveal any digits lost in the
    // text. The zero covers a frame without length.
    const float lengths[] = {1.0f / 60.0f, 0.0213579f, 0.0f, 1.0f / 3.0f};
    std::vector<std::string> seen;
    // Frame 2 holds a press and release together: the snapshot postpones the release to
    // frame 3, but the recording keeps it at frame 2, where the source gave it.
    programmed.Send(Pointer(InputEventType::Down, 270.123457f, 1.0f / 3.0f));
    // Both events sent before the loop are picked up by the first poll and so belong to frame 1.
    programmed.Send(Key(InputEventType::KeyDown, "Escape"));
    for (int frame = 1; frame <= 4; ++frame) {
        if (frame == 2) {
            programmed.Send(Pointer(InputEventType::Up, 100.5f, 900.25f));
            programmed.Send(Pointer(InputEventType::Down, 3.0f, 4.0f, 2));
            programmed.Send(Pointer(InputEventType::Down, 5.0f, 6.0f));
        }
        if (frame == 3) programmed.Send(InputEvent{0, InputEventType::Pause, {}, 0, {}});
        // The frame length goes in before BeginFrame polls the events of that frame.
        recorder.AddFrame(lengths[frame - 1]);
        input.BeginFrame(frame);
        seen.push_back(Seen(input.Snapshot()));
    }
    recorder.Detach(input);

    RecordedRun run;
    // The largest 64-bit value would be changed by a detour through a double, which holds 53
    // significant bits.
    run.seed = std::numeric_limits<std::uint64_t>::max();
    run.utcStart = "2026-03-04T05:06:07Z";
    run.scene = "showcase";
    run.preferences = PreferenceMap{{"CurrentLevel", 3}, {"Volume", 0.3f}, {"Coins", std::string("C!12;")}};

    const std::string text = InputRecorder::ScriptText(recorder.ToScript(run));
    const auto replay = ScriptInputSource::LoadString(text, "recording.json");
    const std::vector<InputEvent>& events = replay->Events();
    // Two events from frame 1, three from frame 2 and the pause from frame 3 make six; frame 4
    // adds none.
    ASSERT_EQ(events.size(), 6u) << text;
    const int frames[] = {1, 1, 2, 2, 2, 3};
    const InputEventType types[] = {InputEventType::Down, InputEventType::KeyDown, InputEventType::Up,
                                    InputEventType::Down, InputEventType::Down,    InputEventType::Pause};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].frame, frames[i]) << i;
        EXPECT_EQ(events[i].type, types[i]) << i;
        EXPECT_EQ(events[i].position, recorder.Events()[i].position) << i;
        EXPECT_EQ(events[i].fingerId, recorder.Events()[i].fingerId) << i;
    }
    EXPECT_EQ(events[1].key, "Escape");
    EXPECT_EQ(events[3].fingerId, 2);

    InputSystem replayed;
    replayed.AddSource(ScriptInputSource::LoadString(text, "recording.json"));
    for (int frame = 1; frame <= 4; ++frame) {
        replayed.BeginFrame(frame);
        EXPECT_EQ(Seen(replayed.Snapshot()), seen[frame - 1]) << "frame " << frame;
    }

    const RecordedRun& read = replay->Run();
    EXPECT_EQ(read.seed, run.seed);
    EXPECT_EQ(read.utcStart, run.utcStart);
    EXPECT_EQ(read.scene, run.scene);
    EXPECT_EQ(read.preferences, run.preferences);
    ASSERT_EQ(read.frameSeconds.size(), 4u);
    // Exact equality is meant here: a replay with slightly different frame lengths would be a
    // different run.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(read.frameSeconds[i], lengths[i]) << i;
}
