/*
 * Runs the game in an SDL window: it opens the window, connects pointer input, sound and the debug
 * overlay to the host's runtime, plays one frame per call, and finally writes the results. Open
 * has to succeed before Frame is called, and Finish comes after the last frame. Two time points
 * link the methods: _previous marks how far real time has been handed to the host, and _frameStart
 * is what the pacing wait is measured from. Overlay buttons travel as indexes into
 * DebugCommands(), set up in Open and turned back into commands in Frame.
 */
#include "app/WindowSession.h"

#include "app/DebugCommands.h"
#include "app/GameHost.h"
#include "app/OverlayTouchFilter.h"
#include "app/ReportFile.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioSink.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/render/RenderHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

namespace flingkeep {
namespace {
// A portrait 9:16 area; pointer positions are converted from window pixels into logical ones
// before the game reads them.
constexpr int kLogicalWidth = 540;
constexpr int kLogicalHeight = 960;

std::filesystem::path ScreenshotName(const std::filesystem::path& directory)
{
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    // The stamp takes 15 characters and a terminator, so it fits the buffer; it is local time to
    // the second.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return directory / (std::string("screenshot-") + stamp + ".png");
}
// A variable that is set but empty counts as not set.
bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// An X or Wayland display, or a video driver chosen by hand (a console, for instance).
bool HasDisplay()
{
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
#endif
}

bool IsInvisibleVideoDriver(const char* driver)
{
    // SDL returns null when no video driver is running; that becomes an empty name and counts as
    // invisible.
    const std::string name = driver != nullptr ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy";
}

// The overlay's lines beside the frame time: game frame cost (over the last second),
// bodies, scene, sound.
std::string DebugOverlayLines(GameHost& host)
{
    const auto* world = host.Runtime().FindSystem<engine::Physics2DWorld>();
    // The cast gives null both without a sink and with a sink of another kind, so either one shows
    // as "no device".
    const auto* device = dynamic_cast<const engine::SdlAudioSink*>(engine::Audio::Sink());
    const char* sound = !engine::Audio::IsEnabled()              ? "off"
                        : device == nullptr || !device->IsOpen() ? "no device"
                                                                 : "on";
    char text[200];
    // snprintf cuts the text at 199 characters, so a very long scene name costs the end of the
    // sound line, not memory past the buffer.
    std::snprintf(text, sizeof text,
                  "update %.2f ms (max %.2f, last second)\nbodies %d, colliders %d, touching %d\nscene %s\nsound %s, "
                  "%llu played",
                  host.RecentCost().MeanMs(), host.RecentCost().MaxMs(), world != nullptr ? world->BodyCount() : 0,
                  world != nullptr ? world->ColliderCount() : 0, world != nullptr ? world->TouchingPairCount() : 0,
                  host.Runtime().SceneName().c_str(), sound,
                  static_cast<unsigned long long>(engine::Audio::PlayedCount()));
    return text;
}
}  // namespace

bool WindowSession::Open()
{
    if (!HasDisplay()) {
        std::cerr << "flingkeep: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set); --headless "
                     "runs without a display\n";
        return false;
    }
    if (!engine::RenderHost::OpenWindow(kLogicalWidth, kLogicalHeight, "Fling Keep")) {
        std::cerr << "flingkeep: cannot open a window (use --headless to run without a display)\n";
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere: the window would
    // "open" and the game run unseen for ever.
    if (IsInvisibleVideoDriver(SDL_GetCurrentVideoDriver())) {
        engine::RenderHost::Close();
        std::cerr << "flingkeep: no display was found (SDL could only start its '" << SDL_GetCurrentVideoDriver()
                  << "' video driver, which shows nothing); --headless runs without a display\n";
        return false;
    }
    engine::Runtime& runtime = _host.Runtime();
    auto window = std::make_unique<engine::SdlInputSource>(
        [](int x, int y) { return engine::RenderHost::WindowToLogical(x, y); });
    // The overlay's buttons take their touches before the game sees them.
    auto filter = std::make_unique<OverlayTouchFilter>(std::move(window), [](engine::Vector2 point) {
        return engine::RenderHost::DebugOverlayButtonAt(point);
    });
    // The plain pointer has to be taken before the move on the next line, which leaves `filter`
    // empty.
    _overlayTouches = filter.get();
    runtime.Input().AddSource(std::move(filter));
    // Only the window is heard: headless runs have no sink and stay silent.
    engine::Audio::SetSink(std::make_shared<engine::SdlAudioSink>());

    std::vector<std::string> buttonLabels;
    // A button's index is its command's position in DebugCommands(), which Frame relies on to find
    // the command again.
    for (const DebugCommand& command : DebugCommands()) buttonLabels.push_back(command.label);
    engine::RenderHost::SetDebugOverlayButtons(buttonLabels);
    // Both clocks start at the end of the setup, so the first frame is not charged for the time
    // spent opening the window.
    _previous = std::chrono::steady_clock::now();
    _frameStart = _previous;
    return true;
}

bool WindowSession::Frame()
{
    engine::Runtime& runtime = _host.Runtime();
    if (runtime.IsQuitRequested()) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - _previous).count();
    // Stored before the frame runs, so time is measured from start to start: frames begun at 0 ms
    // and 16 ms give 0.016 s, including the work of the first.
    _previous = now;
    _frameStart = now;
    _host.RunFrame(seconds);
    _host.RunInvocations();
    if (engine::Input::GetKeyDown("F1")) {
        engine::RenderHost::SetDebugOverlay(!engine::RenderHost::IsDebugOverlayOn());
    }
    // Tested after the F1 toggle, so an overlay that was just turned on gets its text in the same
    // turn.
    if (engine::RenderHost::IsDebugOverlayOn()) {
        engine::RenderHost::SetDebugOverlayText(DebugOverlayLines(_host));
    }
    if (_overlayTouches != nullptr) {
        for (const int button : _overlayTouches->TakePressedButtons()) {
            // With three commands, indexes 0 to 2 pass while -1 and 3 are skipped; the sign is
            // tested before the cast to an unsigned type.
            if (button < 0 || static_cast<std::size_t>(button) >= DebugCommands().size()) continue;
            const DebugCommand& command = DebugCommands()[static_cast<std::size_t>(button)];
            _host.Invoke(command.type, command.method, "debug overlay: " + command.label);
        }
    }
    if (engine::Input::GetKeyDown("F12")) {
        const auto file = ScreenshotName(_host.Options().dataDir);
        if (engine::RenderHost::SaveScreenshot(file)) {
            engine::Log::Info("Screenshot saved to {}", file.string());
        }
    }
    // Asked a second time because the frame just played may have requested the quit.
    return !runtime.IsQuitRequested();
}

void WindowSession::NotifyApplicationPause(bool paused)
{
    const auto now = std::chrono::steady_clock::now();
    // If the last frame began at 100 ms and the pause comes at 108 ms, 0.008 s is handed over
    // before the runtime is told, and the next measurement starts at 108 ms.
    _host.AdvanceRealTime(std::chrono::duration<float>(now - _previous).count());
    _previous = now;
    _host.Runtime().NotifyApplicationPause(paused);
}

std::chrono::steady_clock::duration WindowSession::TimeToNextFrame() const
{
    // In the background the loop looks for the return ten times a second.
    constexpr int kBackgroundTurnsPerSecond = 10;
    // The lower bound of 1 keeps the division below valid when the target rate is zero or
    // negative.
    const int target =
        _host.Runtime().IsInBackground() ? kBackgroundTurnsPerSecond : std::max(1, _host.Runtime().TargetFrameRate());
    // At a target of 60 a frame lasts 16666 microseconds; if 6000 have passed, the wait is 10666.
    // A late frame waits zero, never a negative time.
    const auto frameEnd = _frameStart + std::chrono::microseconds(1000000 / target);
    const auto now = std::chrono::steady_clock::now();
    return now < frameEnd ? frameEnd - now : std::chrono::steady_clock::duration::zero();
}

int WindowSession::Finish()
{
    bool ok = _host.EndRun();
    engine::Audio::SetSink(nullptr);
    engine::RenderHost::Close();
    // The call stands left of && so that it runs even when an earlier step failed; the report
    // below does the same.
    ok = _host.WriteRecording() && ok;
    // As in headless runs, the report is written after the game has closed and saved.
    engine::Json report = _host.Report();
    // The report was taken just above, while the runtime was still up; only its log lines are
    // updated after the shutdown.
    _host.Shutdown();
    if (!_host.Options().report.empty()) {
        _host.UpdateLogLines(report);
        ok = WriteReportFile(_host.Options().report, report) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace flingkeep
