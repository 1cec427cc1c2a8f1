#pragma once
// WindowSession: the game in a window, one frame at a time; the mouse (or a touch) is the
// finger. Esc quits, F1 toggles the debug overlay, F12 saves a screenshot. The desktop
// loop calls Frame() until it returns false; a browser calls it from its frame callback.

#include <chrono>

namespace flingkeep {

class GameHost;
class OverlayTouchFilter;

class WindowSession {
public:
    explicit WindowSession(GameHost& host) : _host(host) {}

    // Opens the window; false, with the reason on standard error, when there is no display.
    bool Open();
    // Runs one frame timed by the wall clock; false once the game asked to quit.
    bool Frame();
    // Ends the run, closes the window, writes the recording and the report; returns the
    // process exit status.
    int Finish();
    // How long to wait before the next frame to keep to the target frame rate (in the
    // background, where no frame of the game runs, the loop only looks for the return).
    std::chrono::steady_clock::duration TimeToNextFrame() const;
    // The application goes to the background (paused) or comes back, now, between
    // frames: real time is brought up to this moment, the game hears of it at once (no
    // frame of it runs from here on), and the first frame after a return is timed from
    // the return, so it makes up nothing of the time away. For hosts whose platform tells
    // them outside the frame loop (a browser tab hidden and shown).
    void NotifyApplicationPause(bool paused);

private:
    GameHost& _host;
    OverlayTouchFilter* _overlayTouches = nullptr;  // owned by the runtime's input
    std::chrono::steady_clock::time_point _previous{};
    std::chrono::steady_clock::time_point _frameStart{};
};

}  // namespace flingkeep
