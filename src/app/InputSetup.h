#pragma once
// Input sources of a run, and the screenshot of --screenshot.

#include "engine/input/ScriptInputSource.h"

namespace flingkeep {

class GameHost;

// Converts world x, y (z = 0) to screen pixels through the main camera of the moment.
engine::ScriptInputSource::WorldToScreen WorldToScreenOfMainCamera();

// Installs the input script (--input-script) or the autoplay bot (--autoplay).
// False with an error printed when the script is wrong.
bool InstallInputSources(GameHost& host);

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
