#pragma once
// Application: what the game may ask of the running program — frame rate, multi-touch,
// quitting, where its data lives — on the current runtime (the host's settings for it).

#include <filesystem>

namespace engine {

class Application {
public:
    // The frame rate the window loop aims for (headless runs ignore it).
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    // Off: only the first touch is seen.
    static void SetMultiTouchEnabled(bool enabled);
    static bool IsMultiTouchEnabled();
    // Paused or without the focus (window minimised, focus lost, an input script's
    // "pause"): no frame of the game runs until it is back (see Runtime::IsInBackground).
    static bool IsInBackground();
    // Asks the host loop to end the run after this frame.
    static void Quit();
    static bool IsQuitRequested();
    // Whether the program may offer the player a way to quit: true on the desktop, false
    // in a browser, where the page is closed instead.
    static bool CanQuit();

    // The current runtime's directory for preferences and SDK records
    // (RuntimeSettings::dataDirectory; empty with no runtime). Setting it needs a runtime.
    static void SetDataDirectory(std::filesystem::path directory);
    static const std::filesystem::path& DataDirectory();
    // True in headless runs (no window): RuntimeSettings::headless; true with no runtime.
    static bool IsHeadless();
};

}  // namespace engine
