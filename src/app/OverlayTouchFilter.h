#pragma once
// OverlayTouchFilter: an input source in front of another that keeps the debug overlay's
// button presses from the game. A finger that goes down on an overlay button (as
// `buttonAt` reports it) is taken out of the stream from its down to its up, and the
// button is queued for the window to run; every other event passes unchanged.

#include "engine/input/IInputSource.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace flingkeep {

class OverlayTouchFilter : public engine::IInputSource {
public:
    // The overlay button at a logical screen point, or -1 (also while the overlay is off).
    using ButtonAt = std::function<int(engine::Vector2 logicalPoint)>;

    OverlayTouchFilter(std::unique_ptr<engine::IInputSource> inner, ButtonAt buttonAt);

    void Poll(int frame, std::vector<engine::InputEvent>& out) override;
    bool IsFinished() const override { return _inner->IsFinished(); }

    // The buttons pressed since the last call, in order; the queue is emptied.
    std::vector<int> TakePressedButtons();

private:
    std::unique_ptr<engine::IInputSource> _inner;
    ButtonAt _buttonAt;
    std::set<int> _heldFingers;  // fingers that went down on a button and are not lifted yet
    std::vector<int> _pressed;
    std::vector<engine::InputEvent> _polled;
};

}  // namespace flingkeep
