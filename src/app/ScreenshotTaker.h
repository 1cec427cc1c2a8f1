#pragma once
// ScreenshotTaker: the --screenshot frames of a headless run, drawn offscreen. Only the
// frames asked for are drawn; the others cost nothing. Frames are the game's (turns of
// the loop in the background run none).

#include <vector>

namespace flingkeep {

class GameHost;

class ScreenshotTaker {
public:
    explicit ScreenshotTaker(GameHost& host) : _host(host) {}
    // Opens the offscreen renderer (drawing on request) when screenshots are asked for.
    bool Prepare();
    // Before a frame: asks for it to be drawn when it is one to capture.
    void BeforeFrame();
    // After a frame: saves it when it is one to capture; false if it could not be saved.
    bool AfterFrame();
    // False if a listed frame was never reached (the run ended before it).
    bool Finish();

private:
    bool IsWanted(int frame) const;

    GameHost& _host;
    bool _active = false;
    int _lastFrame = 0;  // the last game frame looked at
    std::vector<int> _taken;
};

}  // namespace flingkeep
