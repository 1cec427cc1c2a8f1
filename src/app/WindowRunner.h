#pragma once
// WindowRunner: plays the game in a window (see WindowSession). On the desktop the loop
// runs here until the game quits; in a browser each animation frame runs one game frame
// and the page keeps the game for as long as it is open.

#include <memory>

namespace flingkeep {

class GameHost;

// Returns the process exit status (in a browser, it returns at once and the page's
// frame callback plays the game).
int RunWindow(std::unique_ptr<GameHost> host);

}  // namespace flingkeep
