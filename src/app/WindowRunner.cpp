#include "app/WindowRunner.h"

#include "app/DebugCommands.h"
#include "app/GameHost.h"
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
#include <thread>

namespace flingkeep {
namespace {
constexpr int kLogicalWidth = 540;
constexpr int kLogicalHeight = 960;

std::filesystem::path ScreenshotName(const std::filesystem::path& directory)
{
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return directory / (std::string("screenshot-") + stamp + ".png");
}
bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// An X or Wayland display, or a video driver chosen by hand (a console, for instance).
bool HasDisplay()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

bool IsInvisibleVideoDriver(const char* driver)
{
    const std::string name = driver != nullptr ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy";
}

// The overlay's lines beside the frame time: game frame cost (over the last second),
// bodies, scene, sound.
std::string DebugOverlayLines(GameHost& host)
{
    const auto* world = host.Runtime().FindSystem<engine::Physics2DWorld>();
    const auto* device = dynamic_cast<const engine::SdlAudioSink*>(engine::Audio::Sink());
    const char* sound = !engine::Audio::IsEnabled()              ? "off"
                        : device == nullptr || !device->IsOpen() ? "no device"
                                                                 : "on";
    char text[200];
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

int RunWindow(GameHost& host)
{
    if (!HasDisplay()) {
        std::cerr << "flingkeep: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set); --headless "
                     "runs without a display\n";
        return 1;
    }
    if (!engine::RenderHost::OpenWindow(kLogicalWidth, kLogicalHeight, "Fling Keep")) {
        std::cerr << "flingkeep: cannot open a window (use --headless to run without a display)\n";
        return 1;
    }
    // Without a display SDL falls back to drivers that draw nowhere: the window would
    // "open" and the game run unseen for ever.
    if (IsInvisibleVideoDriver(SDL_GetCurrentVideoDriver())) {
        engine::RenderHost::Close();
        std::cerr << "flingkeep: no display was found (SDL could only start its '" << SDL_GetCurrentVideoDriver()
                  << "' video driver, which shows nothing); --headless runs without a display\n";
        return 1;
    }
    engine::Runtime& runtime = host.Runtime();
    runtime.Input().AddSource(std::make_unique<engine::SdlInputSource>(
        [](int x, int y) { return engine::RenderHost::WindowToLogical(x, y); }));
    // Only the window is heard: headless runs have no sink and stay silent.
    engine::Audio::SetSink(std::make_shared<engine::SdlAudioSink>());

    auto previous = std::chrono::steady_clock::now();
    std::vector<std::string> buttonLabels;
    for (const DebugCommand& command : DebugCommands()) buttonLabels.push_back(command.label);
    engine::RenderHost::SetDebugOverlayButtons(buttonLabels);
    while (!runtime.IsQuitRequested()) {
        const auto now = std::chrono::steady_clock::now();
        const float seconds = std::chrono::duration<float>(now - previous).count();
        previous = now;
        host.RunFrame(seconds);
        host.RunInvocations();
        if (engine::Input::GetKeyDown("Escape")) {
            runtime.NotifyApplicationQuit();
        }
        if (engine::Input::GetKeyDown("F1")) {
            engine::RenderHost::SetDebugOverlay(!engine::RenderHost::IsDebugOverlayOn());
        }
        if (engine::RenderHost::IsDebugOverlayOn()) {
            engine::RenderHost::SetDebugOverlayText(DebugOverlayLines(host));
            if (engine::Input::GetPointerDown()) {
                const int button = engine::RenderHost::DebugOverlayButtonAt(engine::Input::PointerPosition());
                if (button >= 0) {
                    const DebugCommand& command = DebugCommands()[static_cast<std::size_t>(button)];
                    host.Invoke(command.type, command.method, "debug overlay: " + command.label);
                }
            }
        }
        if (engine::Input::GetKeyDown("F12")) {
            const auto file = ScreenshotName(host.Options().dataDir);
            if (engine::RenderHost::SaveScreenshot(file)) {
                engine::Log::Info("Screenshot saved to {}", file.string());
            }
        }
        // Keep to the target frame rate when vsync does not pace the loop.
        const int target = std::max(1, runtime.TargetFrameRate());
        const auto frameEnd = now + std::chrono::microseconds(1000000 / target);
        if (std::chrono::steady_clock::now() < frameEnd) {
            std::this_thread::sleep_until(frameEnd);
        }
    }
    host.EndRun();
    engine::Audio::SetSink(nullptr);
    engine::RenderHost::Close();
    bool ok = host.WriteRecording();
    // As in headless runs, the report is written after the game has closed and saved.
    engine::Json report = host.Report();
    host.Shutdown();
    if (!host.Options().report.empty()) {
        host.UpdateLogLines(report);
        ok = WriteReportFile(host.Options().report, report) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace flingkeep
