#pragma once
// InputSnapshot: the state of pointer, touches, keys and axes for one frame, built by
// InputSystem::BeginFrame and read by game code (through Input) for the rest of the frame.

#include "engine/core/Vector2.h"
#include "engine/input/KeyNameLess.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position{0.0f, 0.0f};  // logical screen pixels, origin bottom left
    Vector2 deltaPosition{0.0f, 0.0f};  // movement since the previous frame (zero when it began)
    TouchPhase phase = TouchPhase::Canceled;
};

// Key names compared without regard to case.
using KeyNameSet = std::set<std::string, KeyNameLess>;

struct InputSnapshot {
    int frame = 0;

    // The primary pointer: the first finger, or the left mouse button.
    bool pointerDown = false;  // went down this frame
    bool pointerHeld = false;  // is down now
    bool pointerUp = false;  // was released this frame
    Vector2 pointerPosition{0.0f, 0.0f};  // last known position, also while hovering

    // Fingers down this frame or lifted this frame, in the order they went down.
    std::vector<Touch> touches;

    KeyNameSet keysHeld;  // keys down now
    KeyNameSet keysDown;  // keys that went down this frame
    KeyNameSet keysUp;  // keys released this frame

    // Raw axes in [-1, 1]: Right/D minus Left/A, Up/W minus Down/S.
    float horizontal = 0.0f;
    float vertical = 0.0f;

    // Key queries by SDL key name, case-insensitive.
    bool IsKeyHeld(std::string_view name) const { return keysHeld.find(name) != keysHeld.end(); }
    bool IsKeyDown(std::string_view name) const { return keysDown.find(name) != keysDown.end(); }
    bool IsKeyUp(std::string_view name) const { return keysUp.find(name) != keysUp.end(); }
};

}  // namespace engine
