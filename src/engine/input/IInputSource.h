#pragma once
// IInputSource: where input events come from (the SDL window, a script, the autoplay bot).
// An InputSystem owns its sources and polls each of them once at the start of every frame.

#include "engine/input/InputEvent.h"

#include <vector>

namespace engine {

class IInputSource {
public:
    virtual ~IInputSource() = default;

    // Appends the events that belong to `frame` to `out`, in the order they happened.
    // Called once per frame by the owning InputSystem, with frames that never decrease.
    virtual void Poll(int frame, std::vector<InputEvent>& out) = 0;

    // True once the source will never produce another event (a script past its last frame).
    virtual bool IsFinished() const { return false; }
};

}  // namespace engine
