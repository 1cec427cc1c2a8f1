#pragma once
// InputEvent: one thing that happened at an input source (a pointer press, a key, a window
// notification), as sources hand it to the input system.

#include "engine/core/Vector2.h"

#include <string>

namespace engine {

enum class InputEventType {
    Down,  // a finger (or the left mouse button) went down at `position`
    Move,  // the pointer moved to `position` (held or hovering)
    Up,  // a finger was lifted at `position`
    KeyDown,  // the key named `key` went down
    KeyUp,  // the key named `key` was released
    Pause,  // the application was sent to the background / minimised
    Resume,  // the application came back
    FocusLost,  // the window lost the keyboard focus
    FocusGained,  // the window got the keyboard focus back
    Quit  // the user or the system asked the application to end
};

struct InputEvent {
    int frame = 0;  // the frame the event belongs to
    InputEventType type = InputEventType::Move;
    Vector2 position{0.0f, 0.0f};  // logical screen pixels, 540x960, origin bottom left
    int fingerId = 0;  // 0 is the first finger and the mouse
    std::string key;  // SDL key name ("Escape", "A", "Left", ...)
};

// True for the pointer events Down, Move and Up.
inline bool IsPointerEvent(InputEventType type)
{
    return type == InputEventType::Down || type == InputEventType::Move || type == InputEventType::Up;
}

// True for KeyDown and KeyUp.
inline bool IsKeyEvent(InputEventType type)
{
    return type == InputEventType::KeyDown || type == InputEventType::KeyUp;
}

// True for the application notifications Pause, Resume, FocusLost, FocusGained and Quit.
inline bool IsApplicationEvent(InputEventType type)
{
    return !IsPointerEvent(type) && !IsKeyEvent(type);
}

}  // namespace engine
