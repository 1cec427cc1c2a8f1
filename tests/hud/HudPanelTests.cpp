/*
 * Loads the real HUD and works it through UIController and its widgets, then checks which panels
 * are active, what the preferences hold and what reached the haptics and audio libraries. Panels,
 * switches and animations are looked up by their path below the HUD root, so LoadHud comes before
 * the look-ups. Whatever is delayed or animated needs frames to be run before it can be seen,
 * while button clicks and switch flips are checked at once.
 */
#include "HudTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/LevelManager.h"
#include "hud/ScreenWrongActionFeedback.h"
#include "hud/SoundManager.h"
#include "hud/UIController.h"
#include "hud/VibrationManager.h"

#include <optional>

using hud_test::HudTest;

namespace {

// The HUD's two switches: the preference each keeps and the library each turns on and off.
struct SwitchKind {
    const char* path;
    const char* key;
    // A plain function pointer lets the same test ask either library for its state.
    bool (*enabled)();
};
const SwitchKind kHaptics{"HapticSwitch", VibrationManager::IsVibrationOn, &engine::Haptics::IsEnabled};
const SwitchKind kSound{"SoundSwitch", SoundManager::IsSoundOn, &engine::Audio::IsEnabled};

struct SwitchCase {
    SwitchKind kind;
    // Empty means that the key is absent, which is a different case from a stored 0.
    std::optional<int> stored;
    bool on;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwitchCase. It makes a failing case readable.
void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.kind.path << " stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
}

class SwitchTest : public HudTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, FollowsTheStoredChoiceAndWritesItBack)
{
    const SwitchCase c = GetParam();
    // The choice has to be stored before LoadHud, as the switch reads it while the HUD is being
    // set up and no frame runs before the checks.
    if (c.stored) engine::Preferences::SetInt(c.kind.key, *c.stored);
    LoadHud();
    const std::string path = c.kind.path;
    EXPECT_EQ(Get<engine::Toggle>(path.c_str()).IsOn(), c.on);
    // The preference is rewritten as 0 or 1: a stored 2 or 7 counts as off and becomes 0, and an
    // absent key becomes 1.
    EXPECT_EQ(engine::Preferences::GetInt(c.kind.key, -1), c.on ? 1 : 0);
    EXPECT_EQ(c.kind.enabled(), c.on);
    EXPECT_EQ(At((path + "/On").c_str()).IsActiveSelf(), c.on);
    EXPECT_EQ(At((path + "/Off").c_str()).IsActiveSelf(), !c.on);
    EXPECT_TRUE(engine::Haptics::Requests().empty()) << "setting the switch at start plays nothing";
    EXPECT_EQ(engine::Audio::RequestCount(), 0u) << "setting the switch at start plays nothing";
}

// A stored 1 or an absent key turns a switch on; other numbers turn it off. The name generator
// gives names such as HapticSwitch_Stored2 and SoundSwitch_Unset, which must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Stored, SwitchTest,
                         ::testing::Values(SwitchCase{kHaptics, std::nullopt, true}, SwitchCase{kHaptics, 1, true},
                                           SwitchCase{kHaptics, 2, false}, SwitchCase{kHaptics, 0, false},
                                           SwitchCase{kSound, std::nullopt, true}, SwitchCase{kSound, 0, false},
                                           SwitchCase{kSound, 7, false}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                             const SwitchCase& c = info.param;
                             return std::string(c.kind.path) + "_" +
                                    (c.stored ? "Stored" + std::to_string(*c.stored) : std::string("Unset"));
                         });

TEST_F(HudTest, FlippingTheSwitchStoresItBeforeTheConfirmationPulse)
{
    LoadHud();
    auto& toggle = Get<engine::Toggle>("HapticSwitch");
    // Nothing is stored in this test, so the switch starts on and this is a real change. The order
    // inside is store, disable, then pulse, which is why the pulse is recorded but not played.
    toggle.SetIsOn(false);
    EXPECT_EQ(engine::Preferences::GetInt(VibrationManager::IsVibrationOn, -1), 0);
    ASSERT_EQ(engine::Haptics::Requests().size(), 1u);
    EXPECT_EQ(engine::Haptics::Requests().back().preset, engine::HapticPreset::MediumImpact);
    EXPECT_FALSE(engine::Haptics::Requests().back().played) << "the library was off before the pulse";
    EXPECT_TRUE(At("HapticSwitch/Off").IsActiveSelf());

    // VibrationManager lets one gated haptic through per frame, so a frame has to pass between the
    // two confirmation pulses.
    Frame();
    toggle.SetIsOn(true);
    EXPECT_EQ(engine::Preferences::GetInt(VibrationManager::IsVibrationOn, -1), 1);
    ASSERT_EQ(engine::Haptics::Requests().size(), 2u);
    EXPECT_TRUE(engine::Haptics::Requests().back().played);
}

struct LevelUpCase {
    int levelIndex;
    bool tutorialCompleted;
};

class LevelUpPanelTest : public HudTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelUpPanelTest, TutorialCompletedFollowsOnlyTheFirstLevel)
{
    // ShowLevelUp picks its panel by the current level index, so the level manager and its index
    // are set up first.
    auto* levels = runtime.CreateObject("Levels").AddComponent<LevelManager>();
    levels->SetCurrentLevelIndex(GetParam().levelIndex);
    LoadHud();
    auto& ui = Get<UIController>("");
    ui.ShowGameOver();
    // The game-over panel opens after a delay; 0.2 s outlasts it, so that ShowLevelUp has an open
    // panel to close.
    RunSeconds(0.2f);
    ASSERT_TRUE(ui.IsGameOverShown());

    ui.ShowLevelUp();
    EXPECT_FALSE(ui.IsGameOverShown());
    EXPECT_EQ(ui.IsTutorialCompletedShown(), GetParam().tutorialCompleted);
    EXPECT_EQ(ui.IsLevelUpShown(), !GetParam().tutorialCompleted);
}

// Index 0 opens the tutorial-completed panel; 1 and 7 open the ordinary level-up panel.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUpPanelTest,
                         ::testing::Values(LevelUpCase{0, true}, LevelUpCase{1, false}, LevelUpCase{7, false}));

TEST_F(HudTest, GameOverShowsAfterItsDelayAndTheButtonsHideThePanels)
{
    LoadHud();
    auto& ui = Get<UIController>("");
    int replays = 0, nexts = 0;
    // The handlers hold references to these two locals, so the buttons may be clicked only while
    // this test body runs.
    ui.ReplayBtnClickedEvent.Subscribe([&] { ++replays; });
    ui.NextLevelBtnClickedEvent.Subscribe([&] { ++nexts; });

    ui.ShowGameOver();
    Frame();
    EXPECT_FALSE(ui.IsGameOverShown());
    // One frame was too early for the panel. With these six more, about 0.117 s have passed and it
    // must be open.
    RunSeconds(0.1f);
    ASSERT_TRUE(ui.IsGameOverShown());
    Get<engine::Button>("GameOverPanel/Card/ReplayButton").Click();
    EXPECT_FALSE(ui.IsGameOverShown());
    EXPECT_EQ(replays, 1);

    ui.ShowLevelUp();  // no level manager here: the level-up panel
    ASSERT_TRUE(ui.IsLevelUpShown());
    Get<engine::Button>("LevelUpPanel/Card/NextButton").Click();
    EXPECT_FALSE(ui.IsLevelUpShown());
    // Without a level manager ShowLevelUp does not choose this panel, so the test opens it by hand
    // to reach its button.
    At("TutorialCompletedPanel").SetActive(true);
    Get<engine::Button>("TutorialCompletedPanel/Card/NextButton").Click();
    EXPECT_FALSE(ui.IsTutorialCompletedShown());
    // The next buttons of both panels raise the same event, hence two, while the replay count
    // stays at one.
    EXPECT_EQ(nexts, 2);
    EXPECT_EQ(replays, 1);
}

TEST_F(HudTest, CaptionAndProgressBar)
{
    LoadHud();
    auto& ui = Get<UIController>("");
    auto& caption = Get<engine::Text>("LevelCaption");
    for (const auto& [number, text] :
         {std::pair{1, "Level 1"}, std::pair{12, "Level 12"}, std::pair{100, "Level 100"}}) {
        ui.SetLevel(number);
        EXPECT_EQ(caption.GetText(), text);
    }
    ui.SetLevelProgress(0.6f, true);  // always set at once
    EXPECT_FLOAT_EQ(Get<engine::Slider>("LevelProgress/LevelBar").Value(), 0.6f);

    ui.ShowTutorial();
    EXPECT_TRUE(ui.IsTutorialShown());
    ui.HideTutorial();
    EXPECT_FALSE(ui.IsTutorialShown());
}

TEST_F(HudTest, SwipeHandSwingsAroundItsPlaceWhileTheTutorialShows)
{
    LoadHud();
    Get<UIController>("").ShowTutorial();
    auto& hand = Get<engine::RectLayout>("TutorialPanel/SwipeHand");
    // The rest position is read before any frame moves the hand; all the stops are offsets from
    // it.
    const engine::Vector2 start = hand.AnchoredPosition();
    Frame();
    // One cycle lasts 8 s: left and right in the first 4 s, down and up in the next 4 s. The stops
    // at 9 and 11 s repeat those at 1 and 3 s, and 24 s ends the third cycle.
    const struct {
        float at;
        engine::Vector2 offset;
    } stops[] = {{1, {-300, 0}}, {2, {0, 0}}, {3, {300, 0}},  {4, {0, 0}},    {5, {0, -300}},
                 {7, {0, 300}},  {8, {0, 0}}, {9, {-300, 0}}, {11, {300, 0}}, {24, {0, 0}}};
    float elapsed = 0;
    for (const auto& stop : stops) {
        // The stop times count from the start, so just the difference to the previous stop is run.
        RunSeconds(stop.at - elapsed);
        elapsed = stop.at;
        // At 300 units in one second the hand averages 5 units per frame, so a tolerance of 12
        // allows for about two frames of drift.
        EXPECT_NEAR(hand.AnchoredPosition().x, start.x + stop.offset.x, 12.0f) << "at " << stop.at << " s";
        EXPECT_NEAR(hand.AnchoredPosition().y, start.y + stop.offset.y, 12.0f) << "at " << stop.at << " s";
    }
    RunSeconds(0.5f);  // mid-swing, then hidden: it rests at its place, and swings again when shown
    Get<UIController>("").HideTutorial();
    Frame();
    EXPECT_NEAR(hand.AnchoredPosition().x, start.x, 1e-3f);
    EXPECT_NEAR(hand.AnchoredPosition().y, start.y, 1e-3f);
    Get<UIController>("").ShowTutorial();
    RunSeconds(1.0f);
    // One second after being shown the hand is at the first stop again, so the swing starts afresh
    // and does not go on from where it was hidden.
    EXPECT_NEAR(hand.AnchoredPosition().x, start.x - 300.0f, 12.0f);
}

TEST_F(HudTest, WrongActionBorderFadesInAndOut)
{
    LoadHud();
    Frame();
    auto& flash = Get<ScreenWrongActionFeedback>("WrongActionBorder");
    auto& border = Get<engine::Image>("WrongActionBorder");
    EXPECT_FLOAT_EQ(border.Alpha(), 0.0f);

    flash.Show(2.5f, -1.0f);  // clamped to full intensity; stays
    RunSeconds(1.0f);
    // Full intensity means an alpha of 0.45, not 1. The negative second argument makes the border
    // stay, so it still holds after a second.
    EXPECT_NEAR(border.Alpha(), 0.45f, 1e-4f);

    flash.Hide();
    RunSeconds(0.5f);
    EXPECT_NEAR(border.Alpha(), 0.0f, 1e-4f);

    flash.ShowAndHide();  // 0.15 s in, then at once 0.4 s out
    RunSeconds(0.15f);
    // The fade-out begins right at the end of the fade-in, so the peak may already be a frame or
    // two past; hence the wider tolerance.
    EXPECT_NEAR(border.Alpha(), 0.45f, 0.05f);
    RunSeconds(0.45f);
    EXPECT_NEAR(border.Alpha(), 0.0f, 1e-4f);
}

}  // namespace
