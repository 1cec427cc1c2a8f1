/*
 * Checks the progress displays, from single bars to groups of racing bars and the row of friend
 * marks. Small scenes are built from JSON where the test needs its own layout, while the health
 * bar and the marks come from the real content. Values are set through the components, frames are
 * run where a change is animated or picked up later, and the result is read from sliders,
 * materials or active flags.
 */
#include "HudTestSupport.h"

#include "common/GameSignals.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "hud/BlueCharacterUIItem.h"
#include "hud/BlueCharactersUIController.h"
#include "hud/BotProgressGroupValueSetter.h"
#include "hud/InGameLinearAbstractProgressBar.h"
#include "hud/InGameRadialAbstractProgressBar.h"
#include "hud/LevelProgressController.h"
#include "hud/ProgressColorChanger.h"
#include "hud/ProgressFirstPlaceChanger.h"
#include "hud/ProgressGroupFirstPlaceHandler.h"

#include <string>

using hud_test::HudTest;

namespace {

// The refs are the names of the two child objects whose sliders the bar drives. The start value of
// 0.8 must reach the sliders without a call to SetValue.
constexpr const char* kLinearBar = R"({
  "name": "Bar",
  "components": [{"type": "InGameLinearAbstractProgressBar",
                  "fields": {"_backSlider": {"ref": "Back"}, "_frontSlider": {"ref": "Front"}, "_currentValue": 0.8}}],
  "children": [{"name": "Back", "components": [{"type": "Slider"}]},
               {"name": "Front", "components": [{"type": "Slider"}]}]
})";

TEST_F(HudTest, LinearBarLagsTheTrailingLayerBehindTheChange)
{
    engine::SceneObject& root = Build(kLinearBar);
    auto& bar = *root.GetComponent<TeskWorks::InGameLinearAbstractProgressBar>();
    auto& back = *root.GetTransform().Find("Back")->Owner().GetComponent<engine::Slider>();
    auto& front = *root.GetTransform().Find("Front")->Owner().GetComponent<engine::Slider>();
    ASSERT_FLOAT_EQ(back.Value(), 0.8f);

    // Falling: the front drops at once, the back follows after 0.4 s at 1 unit per second.
    bar.SetValue(0.3f);
    EXPECT_FLOAT_EQ(front.Value(), 0.3f);
    RunSeconds(0.35f);
    EXPECT_FLOAT_EQ(back.Value(), 0.8f);
    RunSeconds(0.3f);  // 0.25 s of movement
    // 0.65 s have passed, less the wait of 0.4 s: 0.8 - 0.25 = 0.55. The tolerance is just under
    // two frames of movement.
    EXPECT_NEAR(back.Value(), 0.55f, 0.03f);
    // The whole drop of 0.5 ends 0.9 s after the change, and 1.0 s has now passed, so the value
    // must be exact.
    RunSeconds(0.35f);
    EXPECT_FLOAT_EQ(back.Value(), 0.3f);
    EXPECT_FLOAT_EQ(bar.GetValue(), 0.3f);

    // Rising: the back jumps, the front catches up.
    bar.SetValue(1.5f);
    // 1.5 is clamped to 1 before it reaches the slider and GetValue.
    EXPECT_FLOAT_EQ(back.Value(), 1.0f);
    EXPECT_FLOAT_EQ(front.Value(), 0.3f);
    EXPECT_FLOAT_EQ(bar.GetValue(), 1.0f);
    // The front has 0.7 to cover. Even after a wait of 0.4 s it would arrive at 1.1 s, so 1.2 s is
    // enough.
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(front.Value(), 1.0f);
}

TEST_F(HudTest, LinearBarShownDuringItsHideStaysShown)
{
    engine::SceneObject& root = Build(kLinearBar);
    auto& bar = *root.GetComponent<TeskWorks::InGameLinearAbstractProgressBar>();
    bar.Hide(false);
    RunSeconds(0.1f);
    bar.Show();
    // Gives a hide that was not cancelled by Show the time to shrink and deactivate the bar after
    // all.
    RunSeconds(0.5f);
    EXPECT_TRUE(root.IsActiveSelf());
    EXPECT_NEAR(root.GetTransform().LocalScale().x, 1.0f, 1e-4f);

    // The immediate form is finished on return: no frame runs before the bar is found inactive
    // with scale 0.
    bar.Hide(true);
    EXPECT_FALSE(root.IsActiveSelf());
    EXPECT_FLOAT_EQ(root.GetTransform().LocalScale().x, 0.0f);
}

TEST_F(HudTest, HealthBarStaysUprightAboveASpinningCharacter)
{
    engine::SceneObject& character = runtime.CreateObject("Character");
    character.GetTransform().SetPosition({3, 1, 0});
    engine::SceneObject& bar =
        runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>("ui/health_bar.json"), &character);
    bar.GetComponent<TeskWorks::InGameLinearAbstractProgressBar>()->Show();
    // Half a turn would carry a plain child to y = 1 - 1.35 = -0.35 and leave it upside down. The
    // bar has to undo both by the end of the next frame.
    character.GetTransform().SetEulerAngles({0, 0, 180});
    Frame();
    const engine::Vector3 at = bar.GetTransform().Position();
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f + 1.35f, 1e-4f);
    EXPECT_NEAR(bar.GetTransform().EulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(HudTest, RadialBarDrawsTheEmptyArcInDegrees)
{
    // The bar refers to the sprite by its component id, as both sit on the same object.
    engine::SceneObject& root = Build(R"({
      "name": "Radial",
      "components": [{"type": "SpriteRenderer", "id": "sprite"},
                     {"type": "InGameRadialAbstractProgressBar", "fields": {"_progressBar": {"ref": "sprite"}}}]
    })");
    auto& bar = *root.GetComponent<TeskWorks::InGameRadialAbstractProgressBar>();
    auto& material = root.GetComponent<engine::SpriteRenderer>()->OwnMaterial();
    bar.SetValueImmediately(0.25f);
    // The arc covers the empty part: (1 - 0.25) * 360 = 270 degrees.
    EXPECT_FLOAT_EQ(material.GetFloat("_Arc2"), 270.0f);

    bar.SetValue(0.75f);  // 180 degrees at 360 per second
    // The arc shrinks from 270 to 90 degrees, which takes 0.5 s. After 0.4 s it stands near 270 -
    // 144 = 126, and the next 0.2 s take it past the end.
    RunSeconds(0.4f);
    EXPECT_GT(material.GetFloat("_Arc2"), 90.0f) << "still moving";
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Arc2"), 90.0f);
    EXPECT_FLOAT_EQ(bar.GetValue(), 0.75f);
}

// Makes one bar of a race as JSON. The refs to the indicators start with the bar's name, because
// each bar has children called First and Other and the paths must tell them apart.
std::string RaceBar(const char* name)
{
    const std::string n = name;
    return R"({"name": ")" + n + R"(", "components": [{"type": "Slider"},
        {"type": "LevelProgressController", "fields": {"_levelSlider": {"ref": ")" +
           n + R"("}}},
        {"type": "ProgressFirstPlaceChanger", "fields": {"_firstPlaceIndicator": {"ref": ")" +
           n + R"(/First"}, "_otherPlaceIndicator": {"ref": ")" + n + R"(/Other"}}}],
      "children": [{"name": "First"}, {"name": "Other"}]})";
}

struct LeaderCase {
    float a, b;
    // Index of the bar expected to lead, or -1 when no bar does.
    int leader;
};

class FirstPlaceTest : public HudTest, public ::testing::WithParamInterface<LeaderCase> {};

TEST_P(FirstPlaceTest, TheHighestBarAboveFivePercentLeads)
{
    const std::string json = R"({"name": "Race", "components": [{"type": "ProgressGroupFirstPlaceHandler"}],
                                 "children": [)" +
                             RaceBar("A") + ", " + RaceBar("B") + "]}";
    engine::SceneObject& race = Build(json.c_str());
    const char* names[] = {"A", "B"};
    LevelProgressController* bars[2];
    ProgressFirstPlaceChanger* changers[2];
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& o = race.GetTransform().Find(names[i])->Owner();
        bars[i] = o.GetComponent<LevelProgressController>();
        changers[i] = o.GetComponent<ProgressFirstPlaceChanger>();
    }
    bars[0]->SetProgress(GetParam().a, false);
    bars[1]->SetProgress(GetParam().b, false);
    // The handler finds the leader while frames run, not inside SetProgress, so it gets a few
    // frames to do so.
    for (int i = 0; i < 5; ++i) Frame();

    EXPECT_EQ(race.GetComponent<ProgressGroupFirstPlaceHandler>()->CurrentFirstPlaceIndex(), GetParam().leader);
    // With a leader of -1 the comparison is false for both bars, so neither may show the
    // first-place mark.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(changers[i]->IsFirstPlace(), i == GetParam().leader) << names[i];
}

// A tie goes to the earlier bar. The limit itself is not enough: two bars at exactly 0.05 leave
// the race without a leader.
INSTANTIATE_TEST_SUITE_P(Values, FirstPlaceTest,
                         ::testing::Values(LeaderCase{0.5f, 0.5f, 0}, LeaderCase{0.2f, 0.6f, 1},
                                           LeaderCase{0.05f, 0.05f, -1}));

// Bars of a group in hierarchy order, the middle one inactive: every group look-up takes
// the active ones only.
TEST_F(HudTest, GroupLookUpsTakeOnlyTheActiveBars)
{
    // Like RaceBar, with an active flag, an image and a colour changer added. The image sits on
    // the bar itself, so its colour can be read from there.
    auto bar = [](const char* name, bool active) {
        const std::string n = name;
        return R"({"name": ")" + n + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "components": [{"type": "Slider"}, {"type": "Image"},
            {"type": "LevelProgressController", "fields": {"_levelSlider": {"ref": ")" +
               n + R"("}}},
            {"type": "ProgressColorChanger", "fields": {"_progressFillImage": {"ref": ")" +
               n + R"("}}},
            {"type": "ProgressFirstPlaceChanger", "fields": {"_firstPlaceIndicator": {"ref": ")" +
               n + R"(/First"}, "_otherPlaceIndicator": {"ref": ")" + n + R"(/Other"}}}],
          "children": [{"name": "First"}, {"name": "Other"}]})";
    };
    // Two colours for three bars: if the inactive one were counted, it would use up the second
    // colour before Bot got it.
    const std::string json = R"({"name": "Race", "components": [{"type": "ProgressGroupFirstPlaceHandler"},
            {"type": "BotProgressGroupValueSetter"},
            {"type": "ProgressGroupColorChanger", "fields": {"_colors": [[1, 0, 0, 1], [0, 0, 1, 1]]}}],
        "children": [)" + bar("Player", true) +
                             ", " + bar("Hidden", false) + ", " + bar("Bot", true) + "]}";
    engine::SceneObject& race = Build(json.c_str());
    auto part = [&](const char* name) -> engine::SceneObject& { return race.GetTransform().Find(name)->Owner(); };

    EXPECT_EQ(part("Bot").GetComponent<engine::Image>()->Color(), engine::Color(0, 0, 1, 1)) << "the second colour";
    // The inactive bar was passed over and keeps its white.
    EXPECT_EQ(part("Hidden").GetComponent<engine::Image>()->Color(), engine::Color(1, 1, 1, 1));

    // Bot indices leave out the player's bar as well as inactive ones, so 0 means Bot here.
    BotProgressGroupValueSetter::Instance()->SetProgress(0, 0.8f, false);
    EXPECT_FLOAT_EQ(part("Bot").GetComponent<LevelProgressController>()->GetProgress(), 0.8f) << "the first bot";
    EXPECT_FLOAT_EQ(part("Hidden").GetComponent<LevelProgressController>()->GetProgress(), 0.0f);

    for (int i = 0; i < 5; ++i) Frame();
    // Here the player's bar does count: Player is 0 and Bot is 1. Counting Hidden too would give
    // 2.
    EXPECT_EQ(race.GetComponent<ProgressGroupFirstPlaceHandler>()->CurrentFirstPlaceIndex(), 1) << "index among active";
    EXPECT_TRUE(part("Bot").GetComponent<ProgressFirstPlaceChanger>()->IsFirstPlace());
}

TEST_F(HudTest, FriendlyCharacterMarksFillInEventOrder)
{
    LoadHud();
    auto& marks = Get<BlueCharactersUIController>("");
    // The marks are numbered from 0 to 4 in the HUD, in the order in which they are filled.
    auto mark = [&](int i) -> BlueCharacterUIItem& {
        return Get<BlueCharacterUIItem>(("Marks/Mark" + std::to_string(i)).c_str());
    };

    // Without friends in the level the whole row is switched off, along with each mark.
    marks.Init(0);
    EXPECT_FALSE(At("Marks").IsActiveSelf());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(mark(i).Owner().IsActiveSelf());

    marks.Init(3);
    EXPECT_TRUE(At("Marks").IsActiveSelf());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(mark(i).Owner().IsActiveSelf(), i < 3);
    // A saved friend and a dead one reach the marks through the runtime's signals.
    GameSignals::Current().BlueCharacterSavedEvent.Raise();
    // The handler is called directly after this signal and has to count the same way, which makes
    // two losses.
    GameSignals::Current().BlueCharacterDiedEvent.Raise();
    marks.OnBlueCharacterDies();
    EXPECT_EQ(marks.SavedInRun(), 1);
    EXPECT_EQ(marks.LostInRun(), 2);
    // Saved and lost friends share one sequence: the first event fills mark 0 with a V, the two
    // deaths fill marks 1 and 2 with an X.
    EXPECT_TRUE(mark(0).IsVShown());
    EXPECT_FALSE(mark(0).IsXShown());
    EXPECT_TRUE(mark(1).IsXShown());
    EXPECT_TRUE(mark(2).IsXShown());
    EXPECT_EQ(marks.DeadCharactersCount(), 2);

    // More events than marks change no mark; deaths are still counted.
    marks.Init(1);
    // Init has reset the count, so seven deaths give 7 and not 9. The single mark in use was
    // filled by the first of them.
    for (int i = 0; i < 7; ++i) marks.OnBlueCharacterDies();
    EXPECT_EQ(marks.DeadCharactersCount(), 7);
    EXPECT_TRUE(mark(0).IsXShown());
}

}  // namespace
