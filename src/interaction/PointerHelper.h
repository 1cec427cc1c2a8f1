#pragma once
// PointerHelper: asks the interface whether the first touch is over an interface element.

class PointerHelper {
public:
    // False when there is no touch; otherwise whether the interface reports the first
    // touch (by its finger id) as over an element that catches the pointer.
    static bool IsPointerOverInterface();
};
