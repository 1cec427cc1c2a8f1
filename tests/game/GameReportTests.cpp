/*
 * Runs the whole game headless through its host and reads the JSON report that the host builds,
 * checking the flow state, the counters and the frame statistics. Each test works in a scratch
 * directory named after itself and steps the frames by hand, so the report can be compared at
 * known moments. The host lives in an inner block and is gone before its data directory is
 * deleted.
 */
#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "flow/GameManager.h"
#include "flow/LevelCompleteDetector.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

// Takes its name from the running test, so it must be called from inside one; outside a test there
// is no current test info to read.
std::filesystem::path FreshDirectory()
{
    return testsupport::ScratchDirectory(std::string("flow-report-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

TEST(GameReport, TheReportFollowsTheLevelFromLoadingToItsEnd)
{
    engine::Log::SetConsoleOutput(false);
    const std::filesystem::path dataDir = FreshDirectory();
    {
        flingkeep::AppOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        options.contentDir = FLINGKEEP_CONTENT_DIR;
        options.scene = "game";
        flingkeep::GameHost host(options);
        auto source = std::make_unique<engine::ProgrammableInputSource>();
        engine::ProgrammableInputSource* input = source.get();
        host.Runtime().Input().AddSource(std::move(source));
        host.Start();
        host.RunFrame(1.0f / 60);

        engine::Json report = host.Report();
        EXPECT_EQ(report["game_state"], "loading");
        EXPECT_EQ(report["level_index"], 0);
        EXPECT_EQ(report["levels_won"], 0);
        EXPECT_EQ(report["coins"], 0);
        EXPECT_EQ(report["turrets_bought"], 0);

        // With the first frame this makes 41, past the 30 frames before which no touch starts a
        // level.
        for (int i = 0; i < 40; ++i) host.RunFrame(1.0f / 60);
        EXPECT_EQ(host.Report()["game_state"], "waiting");
        input->Press({270, 300});
        host.RunFrame(1.0f / 60);
        input->Release();
        // Four seconds, long enough for the first enemy to appear but too short for the tower to
        // lose health.
        for (int i = 0; i < 240; ++i) host.RunFrame(1.0f / 60);
        report = host.Report();
        EXPECT_EQ(report["game_state"], "playing");
        EXPECT_EQ(report["tower_hp"], 100);
        EXPECT_GE(report["enemies_alive"].get<int>(), 1);

        // Loses the level directly, without waiting for walkers to bring the tower down.
        LevelCompleteDetector::Instance()->OnWrongAction();
        host.RunFrame(1.0f / 60);
        report = host.Report();
        EXPECT_EQ(report["game_state"], "lost");
        EXPECT_EQ(report["levels_lost"], 1);
        // A loss leaves the player on the same level.
        EXPECT_EQ(report["level_index"], 0);
    }
    std::filesystem::remove_all(dataDir);
}

TEST(GameReport, TheFrameCostCountsOnlyTheGamesFrames)
{
    engine::Log::SetConsoleOutput(false);
    const std::filesystem::path dataDir = FreshDirectory();
    {
        flingkeep::AppOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        options.contentDir = FLINGKEEP_CONTENT_DIR;
        options.scene = "game";
        flingkeep::GameHost host(options);
        host.Start();
        for (int i = 0; i < 30; ++i) host.RunFrame(1.0f / 60);
        host.Runtime().NotifyApplicationPause(true);
        for (int i = 0; i < 600; ++i) host.RunFrame(1.0f / 60);  // in the background: no frame runs
        host.Runtime().NotifyApplicationPause(false);
        for (int i = 0; i < 10; ++i) host.RunFrame(1.0f / 60);
        // 30 frames before the pause and 10 after it; the 600 calls in between add nothing.
        EXPECT_EQ(host.Stats().frames, 40);
        EXPECT_EQ(host.Report()["frames"], 40);
        // The mean is taken over the same 40 frames, not over all 640 calls.
        EXPECT_NEAR(host.Stats().MeanMs(), host.Stats().totalMs / 40.0, 1e-9);
    }
    std::filesystem::remove_all(dataDir);
}

}  // namespace
