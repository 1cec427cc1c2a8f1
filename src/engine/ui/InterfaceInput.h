#pragma once
// InterfaceInput: what game code asks the interface about the pointer.

namespace engine {

class InterfaceInput {
public:
    // True when the touch of `fingerId` in this frame is over an interface graphic that
    // catches the pointer (see InterfaceSystem). False with no interface or no such touch.
    static bool IsPointerOverInterface(int fingerId);
    // True while the touch of `fingerId` presses a widget: from the frame it went down on
    // one until it is lifted. Such a touch belongs to the widget, not to the game.
    static bool IsPointerOnWidget(int fingerId);
};

}  // namespace engine
