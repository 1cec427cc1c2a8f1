#pragma once
// Input: the static facade through which game code reads the current frame's input.
// It reads the InputSystem made current by the runtime; with none, everything reads idle
// (nothing held, no touches, axes 0).

#include "engine/input/InputSnapshot.h"

#include <string_view>

namespace engine {

class InputSystem;

class Input {
public:
    // Makes `system` the one the facade reads (nullptr: none). The caller keeps ownership;
    // a system clears itself here when it is destroyed. A multi-touch setting made while no
    // system was current is applied to `system`.
    static void SetCurrent(InputSystem* system);
    static InputSystem* Current();

    // The primary pointer (the first finger or the left mouse button).
    static bool GetPointerDown();  // went down this frame
    static bool GetPointer();  // is held
    static bool GetPointerUp();  // was released this frame
    static Vector2 PointerPosition();  // logical screen pixels, origin bottom left

    // Touches of this frame, in the order the fingers went down.
    static int TouchCount();
    // The touch at `index` in [0, TouchCount()); outside that range an error is logged and
    // a touch with fingerId -1 and phase Canceled is returned.
    static Touch GetTouch(int index);

    // Keys by SDL key name ("Escape", "F1", "Left", "A", "Space"), case-insensitive.
    static bool GetKey(std::string_view name);  // is held
    static bool GetKeyDown(std::string_view name);  // went down this frame
    static bool GetKeyUp(std::string_view name);  // was released this frame

    // "Horizontal" (Right/D minus Left/A) or "Vertical" (Up/W minus Down/S), raw, in [-1, 1].
    // Another name reads 0 and logs a warning the first time it is asked for.
    static float GetAxis(std::string_view name);

    // Multi-touch switch of the current system (on by default). Set while no system is
    // current, the value is kept and applied by the next SetCurrent.
    static bool IsMultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

private:
    static const InputSnapshot& CurrentSnapshot();
};

}  // namespace engine
