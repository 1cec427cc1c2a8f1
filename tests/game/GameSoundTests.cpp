// The sounds of a real game: the bot plays the shipped levels headless, with a recording
// sink in place of the sound device.

#include "app/AppOptions.h"
#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Log.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace {

TEST(GameSounds, AMinuteOfPlayIsHeardFromTheFirstGrabToTheLevelWon)
{
    engine::Log::SetConsoleOutput(false);
    const auto dataDir = testsupport::ScratchDirectory("game-sounds") / "data";
    std::set<std::string> heard;
    std::vector<std::string> order;
    int turretsBought = 0;
    {
        flingkeep::AppOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        options.contentDir = FLINGKEEP_CONTENT_DIR;
        options.scene = "game";
        flingkeep::GameHost host(options);
        host.Start();
        host.Runtime().MakeCurrent();
        EXPECT_EQ(engine::Audio::Sink(), nullptr) << "a headless run is silent";
        auto sink = std::make_shared<engine::RecordingAudioSink>();
        engine::Audio::SetSink(sink);
        flingkeep::AutoplayBot bot(host.Runtime());
        // A minute of play: the first levels won, and coins to buy a turret with.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            bot.Update();
            host.RunFrame(1.0f / 60);
        }
        const engine::Json report = host.Report();
        EXPECT_GE(report["levels_won"].get<int>(), 1);
        turretsBought = report["turrets_bought"].get<int>();
        order = sink->Clips();
        heard.insert(order.begin(), order.end());
        engine::Audio::SetSink(nullptr);
        host.EndRun();
        host.Shutdown();
    }
    std::filesystem::remove_all(dataDir);

    // The bot drags its enemies out of the play area, so they die in its hand, before the
    // fling: no hits to hear, and its turret finds nobody left to shoot at (both are heard
    // in the characters' and the turret's own tests).
    for (const char* clip :
         {"sounds/grab.wav", "sounds/throw.wav", "sounds/death.wav", "sounds/coin.wav", "sounds/level_won.wav"}) {
        EXPECT_TRUE(heard.count(clip)) << clip << " was never played";
    }
    EXPECT_EQ(heard.count("sounds/purchase.wav") == 1, turretsBought > 0) << turretsBought << " turrets bought";
    EXPECT_FALSE(heard.count("sounds/level_lost.wav"));
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "sounds/grab.wav") << "the first sound is the first grab";
    const auto firstDeath = std::find(order.begin(), order.end(), "sounds/death.wav");
    const auto firstCoin = std::find(order.begin(), order.end(), "sounds/coin.wav");
    const auto firstWin = std::find(order.begin(), order.end(), "sounds/level_won.wav");
    EXPECT_LT(firstDeath, firstCoin) << "coins fly to the counter after the enemy falls";
    EXPECT_LT(firstCoin, firstWin);
}

}  // namespace
