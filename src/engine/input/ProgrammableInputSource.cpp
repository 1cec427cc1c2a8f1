/*
 * Queues events made by code and hands them over at the next poll. The press, move, release and
 * key calls build an event and pass it to Send, which also tracks where finger 0 is and whether it
 * is down. That state follows the calls, not the polls, so it is already up to date while events
 * still wait.
 */
#include "engine/input/ProgrammableInputSource.h"

namespace engine {

void ProgrammableInputSource::Press(Vector2 position)
{
    InputEvent event;
    event.type = InputEventType::Down;
    event.position = position;
    Send(std::move(event));
}

void ProgrammableInputSource::MoveTo(Vector2 position)
{
    InputEvent event;
    event.type = InputEventType::Move;
    event.position = position;
    Send(std::move(event));
}

void ProgrammableInputSource::Release()
{
    InputEvent event;
    event.type = InputEventType::Up;
    // Send stored this position from the latest event of finger 0, queued or already delivered.
    event.position = _position;
    Send(std::move(event));
}

void ProgrammableInputSource::PressKey(const std::string& name)
{
    InputEvent event;
    event.type = InputEventType::KeyDown;
    event.key = name;
    Send(std::move(event));
}

void ProgrammableInputSource::ReleaseKey(const std::string& name)
{
    InputEvent event;
    event.type = InputEventType::KeyUp;
    event.key = name;
    Send(std::move(event));
}

void ProgrammableInputSource::Send(InputEvent event)
{
    // Other fingers and keys are queued without touching the tracked state.
    if (IsPointerEvent(event.type) && event.fingerId == 0) {
        _position = event.position;
        if (event.type == InputEventType::Down)
            _pressed = true;
        else if (event.type == InputEventType::Up)
            _pressed = false;
    }
    _queue.push_back(std::move(event));
}

void ProgrammableInputSource::Poll(int frame, std::vector<InputEvent>& out)
{
    for (InputEvent& event : _queue) {
        event.frame = frame;
        out.push_back(std::move(event));
    }
    // The strings were moved out above, so the leftover entries must not be delivered again.
    _queue.clear();
}

}  // namespace engine
