/*
 * Plays the game frame by frame without a window, then closes it and turns what happened into an
 * exit status. Setup that fails ends the run at once with 2, while a failure during or after the
 * loop only clears a flag, so the remaining steps still run and the status becomes 1.
 */
#include "app/HeadlessRunner.h"

#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "app/InputSetup.h"
#include "app/ProgressLine.h"
#include "app/ReportFile.h"
#include "app/ScreenshotTaker.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace flingkeep {
namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kDefaultFrames = 600;
}  // namespace

int RunHeadless(GameHost& host)
{
    const AppOptions& options = host.Options();
    int frames = kDefaultFrames;
    if (options.frames) {
        frames = *options.frames;
    } else if (options.seconds) {
        // Part of a frame counts as a whole one: 2.51 s is 150.6 frames and runs 151. The small
        // subtraction keeps a rounding error just above a whole number from adding a frame.
        frames = static_cast<int>(std::ceil(*options.seconds * 60.0 - 1e-9));
    } else if (host.RecordedFrameCount() > 0) {
        frames = host.RecordedFrameCount();
    }
    if (!InstallInputSources(host)) {
        return 2;
    }
    ScreenshotTaker screenshot(host);
    if (!screenshot.Prepare()) {
        return 2;
    }

    std::unique_ptr<AutoplayBot> bot;
    if (options.autoplay) {
        bot = std::make_unique<AutoplayBot>(host.Runtime(), options.autoplaySkill, options.seed);
    }

    ProgressLine progress(host, frames, stderr, isatty(STDERR_FILENO) != 0, options.progress);
    bool ok = true;
    for (int i = 0; i < frames; ++i) {
        if (bot) bot->Update();
        screenshot.BeforeFrame();
        host.RunFrame(host.NextFrameSeconds(kFrameSeconds));
        // The call stands left of && so that it is made even after an earlier failure.
        ok = host.RunInvocations() && ok;
        ok = screenshot.AfterFrame() && ok;
        progress.Update();
        if (host.Runtime().IsQuitRequested()) {
            break;
        }
    }
    progress.Finish();
    for (const Invocation& call : options.invocations) {
        // A quit request can end the loop early, leaving calls for later frames unmade.
        if (call.frame > host.Runtime().Clock().frameCount) {
            engine::Log::Error("--invoke {}.{}@{}: the run ended at frame {}, before the call", call.type, call.method,
                               call.frame, host.Runtime().Clock().frameCount);
            ok = false;
        }
    }
    ok = screenshot.Finish() && ok;
    ok = host.EndRun() && ok;
    ok = host.WriteRecording() && ok;
    // The report takes the game's state as the run ends, and is written last, after the
    // game has closed and saved, so what that logs is in it too.
    engine::Json report = host.Report();
    // The bot was made with the runtime, so it goes before the runtime is closed.
    bot.reset();
    host.Shutdown();
    if (!options.report.empty()) {
        host.UpdateLogLines(report);
        ok = WriteReportFile(options.report, report) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace flingkeep
