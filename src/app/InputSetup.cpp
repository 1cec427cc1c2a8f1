#include "app/InputSetup.h"

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInputSource.h"

#include <iostream>

namespace flingkeep {

engine::ScriptInputSource::WorldToScreen WorldToScreenOfMainCamera()
{
    return [](engine::Vector2 world) -> engine::Vector2 {
        engine::Log::Error("input script in world units: there is no main camera to convert with");
        return world;
    };
}

bool InstallInputSources(GameHost& host)
{
    const AppOptions& options = host.Options();
    if (!options.inputScript.empty()) {
        try {
            auto source = engine::ScriptInputSource::LoadFile(options.inputScript.string(), WorldToScreenOfMainCamera());
            host.Runtime().Input().AddSource(std::move(source));
        } catch (const std::exception& e) {
            std::cerr << "flingkeep: " << e.what() << '\n';
            return false;
        }
    }
    return true;
}

bool ScreenshotTaker::Prepare()
{
    if (_host.Options().screenshot.empty()) return true;
    std::cerr << "flingkeep: --screenshot needs the render module, which this build lacks\n";
    return false;
}

bool ScreenshotTaker::AfterFrame() { return true; }

bool ScreenshotTaker::Finish()
{
    if (_host.Options().screenshot.empty() || _taken) return true;
    engine::Log::Error("--screenshot: the run ended before frame {}", _host.Options().screenshotFrame);
    return false;
}

}  // namespace flingkeep
