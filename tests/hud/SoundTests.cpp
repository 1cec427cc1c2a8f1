/*
 * Checks which clips the HUD plays when game signals are raised, with a recording sink in place of
 * real output. The fixture installs the sink before it loads the HUD, runs one frame and clears
 * the record, so a test sees only what its own signals cause. Tests raise signals on the current
 * GameSignals and read the clip names back in playing order. Time matters, since an effect is held
 * back for a short gap after it has played.
 */
#include "HudTestSupport.h"

#include "common/GameSignals.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSink.h"
#include "engine/ui/Toggle.h"
#include "hud/SoundManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using hud_test::HudTest;

namespace {

class SoundTest : public HudTest {
protected:
    // Member initialisers run before this body, so sink already exists here although it is
    // declared further down.
    SoundTest()
    {
        engine::Audio::SetSink(sink);
        LoadHud();
        Frame();
        sink->Clear();
    }

    std::vector<std::string> Played() const { return sink->Clips(); }

    std::shared_ptr<engine::RecordingAudioSink> sink = std::make_shared<engine::RecordingAudioSink>();
};

// One signal and the clip it must play; moment only labels a failure in the output.
struct MomentCase {
    const char* moment;
    std::function<void(GameSignals&)> raise;
    const char* clip;
};

TEST_F(SoundTest, EveryMomentPlaysItsOwnEffect)
{
    const MomentCase cases[] = {
        {"grab", [](GameSignals& s) { s.ItemGrabbedEvent.Raise(); }, "sounds/grab.wav"},
        {"fast release", [](GameSignals& s) { s.ItemReleasedEvent.Raise(30.0f); }, "sounds/throw.wav"},
        {"hard hit", [](GameSignals& s) { s.HardHitEvent.Raise(); }, "sounds/hard_hit.wav"},
        {"wall hit", [](GameSignals& s) { s.WallHitEvent.Raise(); }, "sounds/wall_hit.wav"},
        {"enemy died", [](GameSignals& s) { s.EnemyDiedEvent.Raise(); }, "sounds/death.wav"},
        {"friend died", [](GameSignals& s) { s.BlueCharacterDiedEvent.Raise(); }, "sounds/death.wav"},
        {"coin", [](GameSignals& s) { s.CoinCollectedEvent.Raise(); }, "sounds/coin.wav"},
        {"turret shot", [](GameSignals& s) { s.TurretShotEvent.Raise(); }, "sounds/turret_shot.wav"},
        {"turret bought", [](GameSignals& s) { s.TurretBoughtEvent.Raise(); }, "sounds/purchase.wav"},
        {"level won", [](GameSignals& s) { s.LevelCompletedEvent.Raise(3); }, "sounds/level_won.wav"},
        {"level lost", [](GameSignals& s) { s.LevelFailEvent.Raise(3); }, "sounds/level_lost.wav"},
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.moment);
        // Cleared before the wait, so a clip that plays during the 0.2 seconds would also break
        // the comparison.
        sink->Clear();
        RunSeconds(0.2f);  // past the repeat gap of the last case
        c.raise(GameSignals::Current());
        EXPECT_EQ(Played(), std::vector<std::string>{c.clip});
        ASSERT_EQ(sink->PlayedSounds().size(), 1u);
        EXPECT_GT(sink->PlayedSounds()[0].gain, 0.0f);
        EXPECT_LE(sink->PlayedSounds()[0].gain, 1.0f);
    }
}

TEST_F(SoundTest, GentleReleasesAreSilentAndAnEffectDoesNotRestartWithinItsGap)
{
    GameSignals& signals = GameSignals::Current();
    signals.ItemReleasedEvent.Raise(1.0f);  // let go without a fling
    EXPECT_TRUE(Played().empty());

    for (int coin = 0; coin < 3; ++coin) signals.CoinCollectedEvent.Raise();  // three coins land together
    signals.HardHitEvent.Raise();  // another effect is not held back
    // Three coins at the same moment give one clip and the hard hit gives another, so two entries.
    // The coin after a further 0.1 seconds makes the third.
    EXPECT_EQ(Played(), (std::vector<std::string>{"sounds/coin.wav", "sounds/hard_hit.wav"}));

    RunSeconds(0.1f);
    signals.CoinCollectedEvent.Raise();
    EXPECT_EQ(Played().size(), 3u);
}

TEST_F(SoundTest, TheSwitchSilencesTheGameAndStoresTheChoice)
{
    auto& toggle = Get<engine::Toggle>("SoundSwitch");
    toggle.SetIsOn(false);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::Preferences::GetInt(SoundManager::IsSoundOn, -1), 0);
    EXPECT_TRUE(At("SoundSwitch/Off").IsActiveSelf());
    EXPECT_FALSE(At("SoundSwitch/On").IsActiveSelf());
    GameSignals::Current().LevelCompletedEvent.Raise(0);
    EXPECT_TRUE(Played().empty());

    toggle.SetIsOn(true);
    EXPECT_EQ(engine::Preferences::GetInt(SoundManager::IsSoundOn, -1), 1);
    RunSeconds(0.1f);
    GameSignals::Current().LevelCompletedEvent.Raise(0);
    // The level end raised while muted left no entry, so the list holds just the clip played after
    // the switch came back on.
    EXPECT_EQ(Played(), std::vector<std::string>{"sounds/level_won.wav"});
}

}  // namespace
