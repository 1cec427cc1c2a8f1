#include "app/ScreenshotTaker.h"

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/render/RenderHost.h"

#include <iostream>

namespace flingkeep {

bool ScreenshotTaker::Prepare()
{
    if (_host.Options().screenshot.empty()) return true;
    if (!engine::RenderHost::OpenOffscreen(540, 960)) {
        std::cerr << "flingkeep: --screenshot: the offscreen renderer could not be opened\n";
        return false;
    }
    return true;
}

bool ScreenshotTaker::AfterFrame()
{
    const AppOptions& options = _host.Options();
    if (options.screenshot.empty() || _taken || _host.Runtime().Clock().frameCount != options.screenshotFrame) {
        return true;
    }
    _taken = true;
    const bool saved = engine::RenderHost::SaveScreenshot(options.screenshot);
    engine::RenderHost::Close();
    if (!saved) {
        std::cerr << "flingkeep: --screenshot: cannot write " << options.screenshot.string() << '\n';
    }
    return saved;
}

bool ScreenshotTaker::Finish()
{
    if (_host.Options().screenshot.empty() || _taken) return true;
    engine::Log::Error("--screenshot: the run ended before frame {}", _host.Options().screenshotFrame);
    return false;
}

}  // namespace flingkeep
