/*
 * Drives InputSystem with events queued by hand and checks the per-frame snapshot that game code
 * reads. A test queues presses, moves or keys on a ProgrammableInputSource, then begins a frame,
 * which polls the source and turns the events into down, held and up states. Application events
 * take another path, to a handler set on the system. The last tests check the source on its own
 * and the static Input facade, which forwards to whichever system is current. Log and Input hold
 * state shared between tests, so a test that changes the console setting puts it back.
 */
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

InputEvent PointerEvent(InputEventType type, Vector2 position, int fingerId = 0)
{
    InputEvent event;
    event.type = type;
    event.position = position;
    event.fingerId = fingerId;
    return event;
}

InputEvent AppEvent(InputEventType type)
{
    InputEvent event;
    event.type = type;
    return event;
}

// Gives each test a fresh system with one programmable source already added. Events queued through
// source have no effect on the snapshot until the next call of Frame, and frame numbers start at 1
// because the counter is raised before use.
class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest()
    {
        auto owned = std::make_unique<ProgrammableInputSource>();
        // The plain pointer is fetched before ownership moves into the system; reading owned
        // afterwards would give null.
        source = owned.get();
        system.AddSource(std::move(owned));
    }

    // Runs one frame and returns its snapshot.
    const InputSnapshot& Frame()
    {
        system.BeginFrame(++frame);
        return system.Snapshot();
    }

    InputSystem system;
    // Not owned here: it points at the source handed to system, so it must not be used after
    // system is gone.
    ProgrammableInputSource* source = nullptr;
    int frame = 0;
};

TEST_F(InputSystemTest, PointerDownHeldUpOverFrames)
{
    const Vector2 a{100, 200}, b{120, 260}, c{130, 300};
    // One finger's whole life over five frames: Began, Stationary, Moved, Ended, then no touch at
    // all.
    source->Press(a);
    const InputSnapshot* s = &Frame();
    EXPECT_TRUE(s->pointerDown);
    EXPECT_TRUE(s->pointerHeld);
    EXPECT_FALSE(s->pointerUp);
    EXPECT_EQ(s->pointerPosition, a);
    ASSERT_EQ(s->touches.size(), 1u);
    EXPECT_EQ(s->touches[0].phase, TouchPhase::Began);

    s = &Frame();  // no event: still held where it was
    EXPECT_FALSE(s->pointerDown);
    EXPECT_TRUE(s->pointerHeld);
    EXPECT_EQ(s->pointerPosition, a);
    ASSERT_EQ(s->touches.size(), 1u);
    EXPECT_EQ(s->touches[0].phase, TouchPhase::Stationary);

    // Two moves in one frame merge into one. The delta spans the whole frame, (130, 300) - (100,
    // 200) = (30, 100), and b is never seen.
    source->MoveTo(b);
    source->MoveTo(c);
    s = &Frame();
    EXPECT_TRUE(s->pointerHeld);
    EXPECT_EQ(s->pointerPosition, c);
    ASSERT_EQ(s->touches.size(), 1u);
    EXPECT_EQ(s->touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(s->touches[0].deltaPosition, c - a);

    source->Release();
    s = &Frame();
    // In the frame of the release, pointerUp is set and pointerHeld is already false, yet the
    // touch is still listed once more so that readers can see its Ended phase.
    EXPECT_TRUE(s->pointerUp);
    EXPECT_FALSE(s->pointerHeld);
    EXPECT_FALSE(s->pointerDown);
    EXPECT_EQ(s->pointerPosition, c);
    ASSERT_EQ(s->touches.size(), 1u);
    EXPECT_EQ(s->touches[0].phase, TouchPhase::Ended);

    s = &Frame();
    EXPECT_FALSE(s->pointerUp || s->pointerHeld || s->pointerDown);
    EXPECT_TRUE(s->touches.empty());
    EXPECT_EQ(s->pointerPosition, c);  // the last position stays readable
}

TEST_F(InputSystemTest, DownAndUpInOneFrameAreEachSeenOnce)
{
    // A "down, else held, else up" reader must see the press and the release.
    source->Press({10, 10});
    // Four events in one frame must spread over four frames, as a snapshot may not show down and
    // up together. The first frame shows the press, the second its release, and the second tap
    // waits for frames three and four.
    source->Release();
    source->Press({50, 50});
    source->Release();

    std::vector<char> seen;
    for (int i = 0; i < 6; ++i) {
        const InputSnapshot& s = Frame();
        if (s.pointerDown)
            seen.push_back('D');
        else if (s.pointerHeld)
            seen.push_back('H');
        else if (s.pointerUp)
            seen.push_back('U');
        else
            seen.push_back('-');
        EXPECT_FALSE(s.pointerDown && s.pointerUp) << "frame " << frame;
    }
    // The two trailing dashes prove that nothing is left over or shown twice once the postponed
    // events have run out.
    EXPECT_EQ(seen, (std::vector<char>{'D', 'U', 'D', 'U', '-', '-'}));
    EXPECT_EQ(system.Snapshot().pointerPosition, (Vector2{50, 50}));
}

TEST_F(InputSystemTest, HoverMovesThePointerWithoutPressing)
{
    source->MoveTo({33, 44});
    const InputSnapshot& s = Frame();
    EXPECT_FALSE(s.pointerHeld || s.pointerDown);
    EXPECT_TRUE(s.touches.empty());
    EXPECT_EQ(s.pointerPosition, (Vector2{33, 44}));
}

TEST_F(InputSystemTest, MultiTouchOffShowsOnlyTheFirstFinger)
{
    source->Press({10, 10});
    source->Send(PointerEvent(InputEventType::Down, {200, 200}, 1));
    EXPECT_EQ(Frame().touches.size(), 2u);

    // Finger 1 is already down when the setting changes, and finger 2 presses afterwards. Neither
    // may appear; finger 0 stays as the one visible touch.
    system.SetMultiTouchEnabled(false);
    source->Send(PointerEvent(InputEventType::Down, {300, 300}, 2));
    const InputSnapshot& s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].fingerId, 0);

    // Finger 0 lifts in the same frame as another finger presses. The visible touch must be the
    // ended one, and in the frame after it no remaining finger may take its place, although none
    // of them was released.
    source->Release();
    source->Send(PointerEvent(InputEventType::Down, {400, 400}, 1));
    const InputSnapshot& after = Frame();
    ASSERT_EQ(after.touches.size(), 1u);
    EXPECT_EQ(after.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(after.pointerUp);
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(InputSystemTest, SecondFingerDoesNotDriveThePrimaryPointer)
{
    // Finger 1 shows up as a touch but leaves the pointer flags alone, even with no finger 0 on
    // the screen.
    source->Send(PointerEvent(InputEventType::Down, {200, 200}, 1));
    const InputSnapshot& s = Frame();
    EXPECT_FALSE(s.pointerDown || s.pointerHeld);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].fingerId, 1);
}

TEST_F(InputSystemTest, KeysAndAxes)
{
    // Arrow names and letters feed the same axes: Right gives horizontal +1 and W gives vertical
    // +1.
    source->PressKey("Right");
    source->PressKey("W");
    const InputSnapshot* s = &Frame();
    EXPECT_TRUE(s->IsKeyDown("Right"));
    EXPECT_TRUE(s->IsKeyHeld("right"));  // names compare without case
    EXPECT_EQ(s->horizontal, 1.0f);
    EXPECT_EQ(s->vertical, 1.0f);

    source->PressKey("A");  // left and right together cancel out
    source->PressKey("Right");  // a repeat is no new press
    s = &Frame();
    EXPECT_FALSE(s->IsKeyDown("Right"));
    EXPECT_EQ(s->horizontal, 0.0f);

    // A is still held from the frame before, so letting go of Right moves the horizontal axis from
    // 0 to -1.
    source->ReleaseKey("Right");
    source->ReleaseKey("W");
    // A key tapped within one frame follows the same rule as the pointer: the press shows now, and
    // the release is kept for the next frame.
    source->PressKey("Escape");
    source->ReleaseKey("Escape");
    s = &Frame();
    EXPECT_TRUE(s->IsKeyUp("Right"));
    EXPECT_FALSE(s->IsKeyHeld("Right"));
    EXPECT_EQ(s->horizontal, -1.0f);
    EXPECT_EQ(s->vertical, 0.0f);
    EXPECT_TRUE(s->IsKeyDown("Escape"));
    EXPECT_FALSE(s->IsKeyUp("Escape"));
    s = &Frame();
    EXPECT_TRUE(s->IsKeyUp("Escape"));
    EXPECT_FALSE(s->IsKeyDown("Escape"));
}

TEST_F(InputSystemTest, ApplicationEventsGoToTheHandlerInOrderNotTheSnapshot)
{
    std::vector<InputEventType> received;
    system.applicationEventHandler = [&](const InputEvent& event) { received.push_back(event.type); };
    const std::vector<InputEventType> sent{InputEventType::FocusLost, InputEventType::Pause, InputEventType::Resume,
                                           InputEventType::FocusGained, InputEventType::Quit};
    // Pointer and key events surround the application events, which shows that taking those out
    // does not disturb the input around them.
    source->Press({5, 5});
    for (InputEventType type : sent) source->Send(AppEvent(type));
    source->PressKey("Space");

    const InputSnapshot& s = Frame();
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(s.pointerDown);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.keysHeld.size(), 1u);
}

TEST_F(InputSystemTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn)
{
    // The error is expected, so the console is kept quiet; captured messages are cleared first so
    // that an older one cannot satisfy the check below.
    Log::SetConsoleOutput(false);
    Log::ClearCaptured();
    int calls = 0;
    system.applicationEventHandler = [&](const InputEvent&) {
        ++calls;
        throw std::runtime_error("handler broke");
    };
    // The handler throws on both events. The second call shows that the first exception did not
    // end delivery, and the press queued last must still reach the snapshot.
    source->Send(AppEvent(InputEventType::Pause));
    source->Send(AppEvent(InputEventType::Resume));
    source->Press({1, 2});
    EXPECT_TRUE(Frame().pointerDown);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Error, "handler broke"));
    Log::SetConsoleOutput(true);
}

TEST(ProgrammableInputSourceTest, QueuedEventsArriveAtTheNextPollStampedWithItsFrame)
{
    ProgrammableInputSource source;
    source.Press({10, 20});
    source.MoveTo({30, 40});
    // IsPressed follows the queued calls at once, without waiting for a poll, while the events
    // themselves stay pending.
    EXPECT_TRUE(source.IsPressed());
    source.Release();
    source.PressKey("F1");
    EXPECT_FALSE(source.IsPressed());
    EXPECT_EQ(source.PendingCount(), 4);

    std::vector<InputEvent> events;
    source.Poll(7, events);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEventType::Down);
    EXPECT_EQ(events[1].type, InputEventType::Move);
    EXPECT_EQ(events[2].type, InputEventType::Up);
    EXPECT_EQ(events[2].position, (Vector2{30, 40}));  // released where it last was
    EXPECT_EQ(events[3].type, InputEventType::KeyDown);
    EXPECT_EQ(events[3].key, "F1");
    for (const InputEvent& event : events) EXPECT_EQ(event.frame, 7);

    // Poll appends to the caller's list, so it is emptied first; a second poll then shows that
    // delivered events have left the queue.
    events.clear();
    source.Poll(8, events);
    EXPECT_TRUE(events.empty());
}

TEST(InputFacadeTest, ReadsTheCurrentSystemAndIdleWithout)
{
    // The current system is static state, so the test sets it to none explicitly before checking
    // the idle answers.
    Input::SetCurrent(nullptr);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::IsMultiTouchEnabled());

    Input::SetMultiTouchEnabled(false);  // kept until a system becomes current
    {
        // The inner scope ends the life of the system while it is current, so the checks after it
        // can look for a dangling pointer.
        InputSystem system;
        auto owned = std::make_unique<ProgrammableInputSource>();
        ProgrammableInputSource* source = owned.get();
        system.AddSource(std::move(owned));
        Input::SetCurrent(&system);
        EXPECT_FALSE(system.IsMultiTouchEnabled());

        source->Press({7, 8});
        source->Send(PointerEvent(InputEventType::Down, {9, 9}, 1));
        source->PressKey("Left");
        system.BeginFrame(1);
        EXPECT_TRUE(Input::GetPointerDown());
        EXPECT_TRUE(Input::GetPointer());
        EXPECT_EQ(Input::PointerPosition(), (Vector2{7, 8}));
        // Two fingers are down, but the multi-touch setting made before this system existed was
        // handed to it, so one touch is counted.
        EXPECT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
        EXPECT_TRUE(Input::GetKeyDown("Left"));
        EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);

        Log::SetConsoleOutput(false);
        Log::ClearCaptured();
        // Bad requests do not throw: an index out of range gives a touch with finger -1 and an
        // error in the log, and an unknown axis gives 0 and a warning.
        EXPECT_EQ(Input::GetTouch(3).fingerId, -1);
        EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
        EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Error, "GetTouch(3)"));
        EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Warning, "Jump"));
        Log::SetConsoleOutput(true);
    }
    // The destroyed system is no longer current.
    EXPECT_EQ(Input::Current(), nullptr);
    EXPECT_FALSE(Input::GetPointer());
}

}  // namespace
