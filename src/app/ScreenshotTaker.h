#pragma once
// ScreenshotTaker: the --screenshot of a headless run, drawn offscreen at its frame.

namespace flingkeep {

class GameHost;

// Takes the --screenshot of frame --screenshot-frame.
class ScreenshotTaker {
public:
    explicit ScreenshotTaker(GameHost& host) : _host(host) {}
    // Opens the offscreen renderer when a screenshot is asked for.
    bool Prepare();
    // Saves the screenshot after its frame; false if it could not be saved.
    bool AfterFrame();
    // False if a screenshot was asked for and never taken (the run ended before).
    bool Finish();

private:
    GameHost& _host;
    bool _taken = false;
};

}  // namespace flingkeep
