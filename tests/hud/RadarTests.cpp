// The radar: hidden while its target is in view (the view's edge included) or either
// transform is missing; otherwise at the border of 90 % of the screen, on the line from
// the player towards the target, turned towards it, its progress sweeping; the shipped
// HUD's indicator below the top of the HUD.

#include "HudTestSupport.h"

#include "engine/core/Ray.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "hud/RadarManager.h"
#include "hud/RadarTargetSelector.h"

#include <algorithm>
#include <cmath>

namespace {

using hud_test::HudTest;

// Builds a small scene with a camera, a player, a target and a radar of its own instead of the
// shipped HUD, so the expected screen positions can be worked out by hand. Both the player and the
// target start at the origin, the centre of the view.
class RadarTest : public HudTest {
protected:
    RadarTest()
    {
        // An orthographic camera 10 units tall over the 540×960 screen: x in ±2.8125.
        Build(R"({"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                  "components": [{"type": "Camera", "fields": {"_orthographic": true, "_orthographicSize": 5}}]})");
        player = &Build(R"({"name": "Player"})");
        target = &Build(R"({"name": "Target"})");
        Build(R"({"name": "Hud", "components": [{"type": "Canvas"},
                    {"type": "RadarManager", "fields": {"_images": [{"ref": "Radar/Arrow"}, {"ref": "Radar/Progress"}],
                      "_radarParent": {"ref": "Radar"}, "_progress": {"ref": "Radar/Progress"}}}],
                  "children": [{"name": "Radar", "components": [{"type": "RectLayout"}],
                    "children": [{"name": "Arrow", "components": [{"type": "RectLayout"}, {"type": "Image"}]},
                                 {"name": "Progress", "components": [{"type": "RectLayout"},
                                   {"type": "Image", "fields": {"_type": "Filled"}}]}]}]})");
        radar = RadarManager::Instance();
        radar->SetPlayer(&player->GetTransform());
        radar->SetTarget(&target->GetTransform());
    }
    // Needs the manager's own state and the arrow picture to agree, so a radar that reports itself
    // shown with its picture switched off does not count.
    bool Shown() const { return radar->IsShown() && ArrowImage().IsEnabled(); }
    // Takes the first Image the runtime finds. The template holds two, with Arrow listed before
    // Progress, so keep that order when changing it.
    engine::Image& ArrowImage() const { return *engine::Runtime::Current().FindFirst<engine::Image>(); }
    engine::SceneObject* player = nullptr;
    engine::SceneObject* target = nullptr;
    RadarManager* radar = nullptr;
};

// Positions exactly on the edge must stay hidden, and 0.05 units beyond it must show the
// indicator, which pins the limit down from both sides.
TEST_F(RadarTest, ATargetInViewOrOnItsEdgeShowsNoIndicator)
{
    ASSERT_NE(radar, nullptr);
    // Half the view's width: the half height of 5 times the screen's aspect ratio gives 2.8125.
    const float edgeX = 5.0f * 540.0f / 960.0f;
    struct Case {
        engine::Vector3 position;
        bool shown;
    };
    const Case cases[] = {{{0, 0, 0}, false},
                          {{edgeX, 0, 0}, false},
                          {{-edgeX, 5, 0}, false},
                          {{edgeX + 0.05f, 0, 0}, true},
                          {{0, 5.05f, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.x);
        target->GetTransform().SetPosition(c.position);
        Frame();
        EXPECT_EQ(Shown(), c.shown);
    }
    // The target is moved well out of view first, so that only the missing player can explain a
    // hidden indicator.
    target->GetTransform().SetPosition({10, 0, 0});
    radar->SetPlayer(nullptr);
    Frame();
    EXPECT_FALSE(Shown()) << "no player, no indicator";
}

// The player stays at the centre of the screen, pixel (270, 480), so each expected point is where
// the line from there leaves the box. For the target at (10, 10) the line rises at 45 degrees and
// reaches the right side after 243 pixels across, which is also 243 up: (513, 723).
TEST_F(RadarTest, TheIndicatorSitsOnTheScreenBoxBorderTowardsTheTarget)
{
    struct Case {
        engine::Vector3 target;
        engine::Vector2 at;  // screen pixels
        float degrees;
    };
    // The box: 90 % of 540×960 around the centre, x in [27, 513], y in [48, 912].
    const Case cases[] = {{{10, 0, 0}, {513, 480}, 0},
                          {{0, 20, 0}, {270, 912}, 90},
                          {{-10, 0, 0}, {27, 480}, 180},
                          {{10, 10, 0}, {513, 723}, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        target->GetTransform().SetPosition(c.target);
        Frame();
        ASSERT_TRUE(Shown());
        const engine::Transform& indicator =
            *engine::Runtime::Current().FindFirst<RadarManager>()->GetTransform().Find("Radar");
        EXPECT_NEAR(indicator.Position().x, c.at.x, 0.5f);
        EXPECT_NEAR(indicator.Position().y, c.at.y, 0.5f);
        const float turned = indicator.EulerAngles().z;
        // Compares angles modulo a full turn. Adding 720 keeps the value positive, so an angle
        // reported as -180 matches an expected 180: -180 - 180 + 720 is 360, which leaves 0.
        EXPECT_NEAR(std::fmod(turned - c.degrees + 720.0f, 360.0f), 0.0f, 0.1f);
        const engine::Transform& progress = *indicator.Find("Progress");
        // The progress picture is a child of the turning indicator, yet its angle must be the same
        // 180 degrees for all four directions.
        EXPECT_NEAR(std::fmod(progress.EulerAngles().z + 360.0f, 360.0f), 180.0f, 0.1f) << "the sweep stays upright";
    }
}

TEST_F(RadarTest, TheProgressSweepsOnceEveryTwoSecondsWhileShown)
{
    target->GetTransform().SetPosition({10, 0, 0});
    engine::Image& progress = *engine::Runtime::Current()
                                   .FindFirst<RadarManager>()
                                   ->GetTransform()
                                   .Find("Radar/Progress")
                                   ->Owner()
                                   .GetComponent<engine::Image>();
    // The steps of 0.37 s sample the sweep at uneven points. The fill is half the running time
    // without its whole part: 0.25 at 0.5 s, and 0.5 again at 3 s.
    for (int i = 0; i < 5; ++i) {
        RunSeconds(0.37f);
        EXPECT_NEAR(progress.FillAmount(), std::fmod(engine::Time::TimeSinceStart() * 0.5f, 1.0f), 0.01f);
    }
}

// The shipped HUD: the indicator of a target above the screen stays below the caption,
// the counters, the progress bar and the friend marks.
TEST_F(HudTest, TheShippedIndicatorStaysClearOfTheTopOfTheHud)
{
    Build(R"({"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 8, -20]},
              "components": [{"type": "Camera", "fields": {"_fieldOfView": 72}}]})");
    engine::SceneObject& player = Build(R"({"name": "Tower"})");
    engine::SceneObject& target = Build(R"({"name": "Flung"})");
    LoadHud();
    At("Marks").SetActive(true);
    // The test sets the target by hand below, so the selector is switched off to keep it from
    // interfering.
    Get<RadarTargetSelector>("Radar").SetEnabled(false);
    auto& radar = Get<RadarManager>("Radar");
    radar.SetPlayer(&player.GetTransform());
    radar.SetTarget(&target.GetTransform());
    Frame();
    // Starts at the top of the 960 pixel screen and drops to the lowest bottom edge found. Screen
    // y grows upwards here.
    float lowestPlate = 960;
    for (const char* plate : {"CaptionPlate", "CoinPlate", "LevelBarOutline", "Marks", "HapticSwitch", "SoundSwitch"}) {
        const engine::Transform& t = At(plate).GetTransform();
        const engine::Rect r = At(plate).GetComponent<engine::RectLayout>()->LocalRect();
        // The bottom edge is the position plus the scaled lower bound of the local rectangle: at y
        // = 900 with a lower bound of -30 and a scale of 1, it is 870.
        lowestPlate = std::min(lowestPlate, t.Position().y + r.y * t.LossyScale().y);
    }
    const engine::Transform& indicator = At("Radar/Indicator").GetTransform();
    // The arrow's tip reaches this far from the indicator's middle (screen pixels).
    const engine::Rect arrow = At("Radar/Indicator/Arrow").GetComponent<engine::RectLayout>()->LocalRect();
    const float reach = (At("Radar/Indicator/Arrow").GetTransform().LocalPosition().x + arrow.width / 2) *
                        indicator.LossyScale().x;
    // The targets are all high above the player but spread sideways, so the indicator is tested at
    // several places and angles.
    for (const float x : {-30.0f, -4.0f, 0.0f, 4.0f, 30.0f}) {
        SCOPED_TRACE(x);
        target.GetTransform().SetPosition({x, 60, 0});
        Frame();
        ASSERT_TRUE(radar.IsShown());
        // The full reach is added even when the arrow is tilted. A tilted tip rises less than
        // that, so the check errs on the strict side.
        EXPECT_LE(indicator.Position().y + reach, lowestPlate);
    }
}

// The box spans x from 27 to 513. From its middle at 270 the left border is 243 away and is
// reported as -243; from 600, outside, the right border is 87 ahead and is positive. A ray
// pointing away from the box, or passing above it, gives no value.
TEST(RadarBox, TheRayMeetsTheBoxBorderFromInsideAtANegativeDistance)
{
    const engine::Bounds box = RadarManager::ScreenBounds({540, 960});
    struct Case {
        engine::Vector3 origin, direction;
        bool hits;
        float distance;
    };
    const Case cases[] = {{{270, 480, 0}, {-1, 0, 0}, true, -243},
                          {{600, 480, 0}, {-1, 0, 0}, true, 87},
                          {{600, 480, 0}, {1, 0, 0}, false, 0},
                          {{600, 2000, 0}, {-1, 0, 0}, false, 0}};
    for (const Case& c : cases) {
        const std::optional<float> d = RadarManager::IntersectRay(box, engine::Ray(c.origin, c.direction));
        // Stops the test on a mismatch, so the distance below is only read when there is one. The
        // 0 in the cases without a hit is never compared.
        ASSERT_EQ(d.has_value(), c.hits);
        if (c.hits) EXPECT_NEAR(*d, c.distance, 1e-3f);
    }
}

}  // namespace
