#pragma once
// ProgrammableInputSource: input made by code (the autoplay bot, tests). Calls queue
// events; the next Poll delivers them all, in call order, stamped with that frame.

#include "engine/input/IInputSource.h"

#include <string>
#include <vector>

namespace engine {

class ProgrammableInputSource : public IInputSource {
public:
    // Finger 0 goes down at `position` (logical screen pixels).
    void Press(Vector2 position);
    // Finger 0 moves to `position` (held or hovering).
    void MoveTo(Vector2 position);
    // Finger 0 is lifted where it last was.
    void Release();
    // The key with this SDL name goes down / is released.
    void PressKey(const std::string& name);
    void ReleaseKey(const std::string& name);
    // Queues any event as it is; its frame is replaced by the frame it is delivered in.
    void Send(InputEvent event);

    // True between a Press and the following Release.
    bool IsPressed() const { return _pressed; }
    // Number of events waiting for the next Poll.
    int PendingCount() const { return static_cast<int>(_queue.size()); }

    void Poll(int frame, std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> _queue;
    Vector2 _position{0.0f, 0.0f};
    bool _pressed = false;
};

}  // namespace engine
