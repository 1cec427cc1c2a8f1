#pragma once
// PointerHelper: asks the interface whether the first touch is over an interface element
// or pressing a widget.

class PointerHelper {
public:
    // False when there is no touch; otherwise whether the interface reports the first
    // touch (by its finger id) as over an element that catches the pointer.
    static bool IsPointerOverInterface();
    // False when there is no touch; otherwise whether the first touch presses a widget
    // (a button, toggle or slider took it when it went down).
    static bool IsPointerOnWidget();
};
