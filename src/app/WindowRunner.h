#pragma once
// WindowRunner: plays the game in a window; the mouse is the finger. Esc quits, F1
// toggles the debug overlay, F12 saves a screenshot.

namespace flingkeep {

class GameHost;

// Returns the process exit status.
int RunWindow(GameHost& host);

}  // namespace flingkeep
