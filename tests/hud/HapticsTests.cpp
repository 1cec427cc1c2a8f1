/*
 * Calls the static functions of VibrationManager and reads the outcome from the request list of
 * the haptics library, which keeps the calls in order along with whether each was played. One test
 * covers the gate that a frame reopens, the other the stored on/off choice.
 */
#include "HudTestSupport.h"

#include "hud/VibrationManager.h"

using engine::Haptics;
using hud_test::HudTest;

namespace {

TEST_F(HudTest, OneGatedHapticPerFrameButEveryHit)
{
    runtime.CreateObject("Vibration").AddComponent<VibrationManager>();
    Frame();
    // Emptied after the first frame, so that the counts below start from zero.
    Haptics::ClearRequests();

    VibrationManager::Haptic(engine::HapticPreset::LightImpact);
    VibrationManager::OnHitMultiplier();  // gated: dropped
    VibrationManager::TransientHaptic(1, 1);  // gated: dropped
    VibrationManager::OnHit();
    VibrationManager::OnHit();
    // One gated request and two hits make three; the two dropped calls leave no entry at all.
    ASSERT_EQ(Haptics::Requests().size(), 3u);
    EXPECT_EQ(Haptics::Requests()[0].preset, engine::HapticPreset::LightImpact);
    EXPECT_EQ(Haptics::Requests()[1].preset, engine::HapticPreset::RigidImpact);
    EXPECT_EQ(Haptics::Requests()[2].preset, engine::HapticPreset::RigidImpact);

    Frame();  // the gate reopens after the frame
    VibrationManager::OnConsumeAxe();
    // The list keeps growing across frames, so the new request is the fourth.
    ASSERT_EQ(Haptics::Requests().size(), 4u);
    EXPECT_EQ(Haptics::Requests().back().preset, engine::HapticPreset::SoftImpact);
}

TEST_F(HudTest, SwitchStoresTheChoiceAndDisablesTheLibrary)
{
    VibrationManager::OnHapticStateChanged(false);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::Preferences::GetInt(VibrationManager::IsVibrationOn, -1), 0);
    EXPECT_FALSE(Haptics::IsEnabled());
    VibrationManager::OnHit();
    ASSERT_EQ(Haptics::Requests().size(), 1u);
    EXPECT_FALSE(Haptics::Requests().back().played);

    VibrationManager::OnHapticStateChanged(true);
    EXPECT_EQ(engine::Preferences::GetInt(VibrationManager::IsVibrationOn, -1), 1);
    EXPECT_TRUE(Haptics::IsEnabled());
}

}  // namespace
