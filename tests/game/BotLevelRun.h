#pragma once
// Plays one shipped level with the autoplay bot, headless, in a scratch data directory
// of its own, and hands the test each frame.

#include "app/AppOptions.h"
#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "app/RunSupport.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <functional>
#include <string>

namespace gametest {

// Plays `level` (one-based) with the bot at `skill` on seed 1 for at most `seconds`,
// calling `afterFrame(host, frame)` after every frame until it returns false; returns the
// run's report as the run ends.
inline engine::Json PlayLevelWithBot(const std::string& scratchName, int level, float skill, double seconds,
                                     const std::function<bool(flingkeep::GameHost&, long)>& afterFrame)
{
    engine::Log::SetConsoleOutput(false);
    const auto dir = apptest::ScratchDirectory(scratchName);
    flingkeep::AppOptions options;
    options.headless = true;
    options.contentDir = FLINGKEEP_CONTENT_DIR;
    options.dataDir = dir / "data";
    options.startLevel = level;
    options.seed = 1;
    options.seedGiven = true;
    flingkeep::GameHost host(options);
    host.Start();
    engine::Json report;
    {
        flingkeep::AutoplayBot bot(host.Runtime(), skill, 1);
        for (long frame = 0; frame < static_cast<long>(seconds * 60); ++frame) {
            bot.Update();
            host.RunFrame(1.0f / 60);
            if (!afterFrame(host, frame)) break;
        }
        report = host.Report();
    }
    host.EndRun();
    host.Shutdown();
    return report;
}

}  // namespace gametest
