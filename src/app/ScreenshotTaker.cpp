/*
 * Prepare has to run first, because the frame steps and Finish do nothing until it sets _active.
 * BeforeFrame then requests the drawing and AfterFrame saves it, both asking IsWanted, and Finish
 * compares the listed frames with those taken.
 */
#include "app/ScreenshotTaker.h"

#include "app/GameHost.h"
#include "app/ScreenshotNames.h"
#include "engine/core/Log.h"
#include "engine/render/RenderHost.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace flingkeep {

bool ScreenshotTaker::Prepare()
{
    if (_host.Options().screenshot.empty()) return true;
    if (!engine::RenderHost::OpenOffscreen(540, 960)) {
        std::cerr << "flingkeep: --screenshot: the offscreen renderer could not be opened\n";
        return false;
    }
    engine::RenderHost::SetDrawOnRequest(true);
    _active = true;
    return true;
}

bool ScreenshotTaker::IsWanted(int frame) const
{
    const AppOptions& options = _host.Options();
    // The test for > 0 also keeps the modulo from dividing by zero.
    if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0) return true;
    // The binary search needs the listed frames in ascending order.
    return std::binary_search(options.screenshotFrames.begin(), options.screenshotFrames.end(), frame);
}

void ScreenshotTaker::BeforeFrame()
{
    // The counter still holds the previous frame: at 9, the request is for frame 10.
    if (_active && IsWanted(_host.Runtime().Clock().frameCount + 1)) engine::RenderHost::RequestFrame();
}

bool ScreenshotTaker::AfterFrame()
{
    const int frame = _host.Runtime().Clock().frameCount;
    // A turn in the background runs no frame: the last one is not taken again.
    if (!_active || frame == _lastFrame || !IsWanted(frame)) return true;
    _lastFrame = frame;
    const std::string file = ScreenshotFileName(_host.Options().screenshot, frame);
    // Noted before the save, so Finish does not report a failed write as a frame never reached.
    _taken.push_back(frame);
    if (!engine::RenderHost::SaveScreenshot(file)) {
        std::cerr << "flingkeep: --screenshot: cannot write " << file << '\n';
        return false;
    }
    return true;
}

bool ScreenshotTaker::Finish()
{
    if (!_active) return true;
    engine::RenderHost::Close();
    bool ok = true;
    for (int frame : _host.Options().screenshotFrames) {
        if (std::find(_taken.begin(), _taken.end(), frame) == _taken.end()) {
            engine::Log::Error("--screenshot: the run ended before frame {}", frame);
            ok = false;
        }
    }
    return ok;
}

}  // namespace flingkeep
