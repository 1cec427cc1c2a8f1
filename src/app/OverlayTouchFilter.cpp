/*
 * Poll drains the wrapped source into a scratch buffer, drops the events of fingers held on a
 * button and moves the rest on in their order. The held set outlives a poll, since a press and its
 * release may arrive in different ones.
 */
#include "app/OverlayTouchFilter.h"

#include <utility>

namespace flingkeep {

OverlayTouchFilter::OverlayTouchFilter(std::unique_ptr<engine::IInputSource> inner, ButtonAt buttonAt)
    : _inner(std::move(inner)), _buttonAt(std::move(buttonAt))
{
}

void OverlayTouchFilter::Poll(int frame, std::vector<engine::InputEvent>& out)
{
    _polled.clear();
    _inner->Poll(frame, _polled);
    for (engine::InputEvent& event : _polled) {
        if (!engine::IsPointerEvent(event.type)) {
            out.push_back(std::move(event));
            continue;
        }
        if (event.type == engine::InputEventType::Down) {
            // Without a callback no press can hit a button, so the game gets them all.
            const int button = _buttonAt ? _buttonAt(event.position) : -1;
            if (button >= 0) {
                _heldFingers.insert(event.fingerId);
                _pressed.push_back(button);
                continue;
            }
        }
        if (_heldFingers.contains(event.fingerId)) {
            // The finger is forgotten only here, and its up is swallowed too.
            if (event.type == engine::InputEventType::Up) _heldFingers.erase(event.fingerId);
            // A hover of the mouse after its up is the game's again; only a held finger's
            // moves stay with the button.
            continue;
        }
        out.push_back(std::move(event));
    }
}

std::vector<int> OverlayTouchFilter::TakePressedButtons()
{
    return std::exchange(_pressed, {});
}

}  // namespace flingkeep
