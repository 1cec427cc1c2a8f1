#include "InterfaceTestSupport.h"

#include "engine/render/RenderHost.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceInput.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <utility>
#include <vector>

using namespace engine;
using interface_test::InterfaceTest;

namespace {

struct ClampCase {
    float min, max;
    bool wholeNumbers;
    float input, expected;
};

class SliderClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClampTest, ValueStaysInsideItsRange)
{
    RegisterEngineTypes();
    Runtime runtime;
    const ClampCase c = GetParam();
    SceneObject& object = runtime.CreateObject("Slider");
    auto* slider = object.AddComponent<Slider>();
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.wholeNumbers);
    slider->SetValue(c.input);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SliderClampTest,
                         ::testing::Values(ClampCase{0, 1, false, 0.25f, 0.25f}, ClampCase{0, 1, false, -3, 0},
                                           ClampCase{0, 1, false, 7, 1}, ClampCase{10, 20, false, 5, 10},
                                           ClampCase{10, 20, false, 25, 20}, ClampCase{0, 10, true, 3.6f, 4},
                                           ClampCase{0, 10, true, 12.2f, 10}, ClampCase{-5, -1, false, 0, -1}));

TEST_F(InterfaceTest, SliderNotifiesOnlyRealChanges)
{
    SceneObject& object = runtime.CreateObject("Slider");
    auto* slider = object.AddComponent<Slider>();
    std::vector<float> seen;
    slider->ValueChangedEvent.Subscribe([&](float v) { seen.push_back(v); });
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);  // unchanged
    slider->SetValue(4.0f);  // clamped to 1
    slider->SetValue(9.0f);  // clamped to 1 again: no change
    slider->SetValueWithoutNotify(0.1f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.1f);
}

TEST_F(InterfaceTest, SliderFollowsTheFingerAndMovesItsFill)
{
    SceneObject& hud = Load("ui/widgets.json");
    auto* slider = hud.GetTransform().Find("Bar")->Owner().GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->Value(), 12.0f);
    auto* fill = hud.GetTransform().Find("Bar/Fill")->Owner().GetComponent<RectLayout>();
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.2f);

    // The bar spans screen x 50..490 at y 50..90; three quarters along is x 380.
    finger->Press({380, 70});
    Frame();
    EXPECT_NEAR(slider->Value(), 17.5f, 1e-3f);
    finger->MoveTo({50, 70});
    Frame();
    EXPECT_NEAR(slider->Value(), 10.0f, 1e-3f);
    finger->MoveTo({1000, 70});  // past the end: clamped
    Frame();
    EXPECT_NEAR(slider->Value(), 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
    finger->Release();
    Frame();
}

TEST_F(InterfaceTest, ToggleSetWithoutNotifyingRaisesNothing)
{
    SceneObject& hud = Load("ui/widgets.json");
    auto* toggle = hud.GetTransform().Find("Switch")->Owner().GetComponent<Toggle>();
    auto* check = hud.GetTransform().Find("Switch/Check")->Owner().GetComponent<Image>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->IsEnabled());

    std::vector<bool> seen;
    toggle->ValueChangedEvent.Subscribe([&](bool on) { seen.push_back(on); });
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->IsEnabled());
    EXPECT_TRUE(seen.empty());

    toggle->SetIsOn(true);  // already on: nothing to report
    EXPECT_TRUE(seen.empty());
    toggle->SetIsOn(false);
    Tap({270, 480});  // a click flips it back on
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check->IsEnabled());
}

TEST_F(InterfaceTest, ElementWorldPositionIsItsScreenPixel)
{
    SceneObject& hud = Load("ui/widgets.json");
    SceneObject& panel = hud.GetTransform().Find("Panel")->Owner();
    // Top right anchor, pivot top right, 40 × 60 reference pixels in from the corner.
    const Vector3 at = panel.GetTransform().Position();
    EXPECT_NEAR(at.x, 520.0f, 1e-3f);
    EXPECT_NEAR(at.y, 930.0f, 1e-3f);
    const auto corners = panel.GetComponent<RectLayout>()->WorldCorners();
    EXPECT_NEAR(corners[0].x, 370.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 830.0f, 1e-3f);

    // A stretched element takes its width from the canvas: 1080 − 200 reference pixels.
    auto* bar = hud.GetTransform().Find("Bar")->Owner().GetComponent<RectLayout>();
    EXPECT_NEAR(bar->Size().x, 880.0f, 1e-3f);

    // Moving the object directly moves its anchored position along.
    auto* layout = panel.GetComponent<RectLayout>();
    panel.GetTransform().SetLocalPosition(panel.GetTransform().LocalPosition() + Vector3(-100, 0, 0));
    Frame();
    EXPECT_NEAR(layout->AnchoredPosition().x, -140.0f, 1e-3f);
    EXPECT_NEAR(panel.GetTransform().Position().x, 470.0f, 1e-3f);
}

TEST_F(InterfaceTest, CanvasPlacesElementsInTheirParentAsTheHierarchyChanges)
{
    SceneObject& hud = Load("ui/widgets.json");
    Frame();
    Transform& check = *hud.GetTransform().Find("Switch/Check");
    SceneObject& panel = hud.GetTransform().Find("Panel")->Owner();
    EXPECT_EQ(check.LocalPosition(), Vector3(0, 0, 0));  // the centre of the switch

    // Moved under the panel (300 × 200, pivot top right), it sits at the panel's centre.
    check.SetParent(&panel.GetTransform(), false);
    Frame();
    EXPECT_NEAR(check.LocalPosition().x, -150.0f, 1e-3f);
    EXPECT_NEAR(check.LocalPosition().y, -100.0f, 1e-3f);

    // Without the panel's layout its children are placed in an empty rectangle at its origin.
    Destroy(*panel.GetComponent<RectLayout>());
    Frame();
    Frame();
    EXPECT_NEAR(check.LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(check.LocalPosition().y, 0.0f, 1e-3f);

    // A new element below it is placed from then on as well.
    SceneObject& badge = runtime.CreateObject("Badge", &check.Owner());
    auto* layout = badge.AddComponent<RectLayout>();
    layout->SetAnchors({1, 1}, {1, 1});
    badge.GetTransform().SetParent(&hud.GetTransform().Find("Caption")->Owner().GetTransform(), false);
    Frame();
    EXPECT_NEAR(badge.GetTransform().LocalPosition().x, 300.0f, 1e-3f);  // the caption's top right
    EXPECT_NEAR(badge.GetTransform().LocalPosition().y, 50.0f, 1e-3f);
}

TEST_F(InterfaceTest, CanvasPlacesAgainWhatANewScreenSizeReaches)
{
    // The canvas places again only elements whose inputs changed: after each new screen
    // size, placing the whole tree afresh must move nothing.
    SceneObject& hud = Load("ui/widgets.json");
    Frame();
    const auto positions = [&] {
        std::vector<Vector3> at;
        hud.VisitHierarchy([&](SceneObject& o) { at.push_back(o.GetTransform().Position()); });
        return at;
    };
    std::vector<Vector3> before = positions();
    for (const auto& [w, h] : {std::pair{1080, 960}, std::pair{540, 1400}, std::pair{540, 960}}) {
        ASSERT_TRUE(RenderHost::OpenOffscreen(w, h));
        Frame();
        const std::vector<Vector3> placed = positions();
        EXPECT_NE(placed, before) << w << " x " << h << ": the elements moved";
        RectLayout::PlaceTree(hud, Rect());
        EXPECT_EQ(positions(), placed) << w << " x " << h;
        before = placed;
    }
    RenderHost::Close();
}

TEST_F(InterfaceTest, PointerOverInterfaceOnlyOverGraphicsThatCatchIt)
{
    Load("ui/widgets.json");
    struct Case {
        Vector2 at;
        bool over;
    };
    const Case cases[] = {{{450, 900}, true},  // the panel image
                          {{270, 480}, true},  // the toggle's background
                          {{270, 230}, false},  // caption text: not a raycast target
                          {{100, 600}, false}};  // empty screen
    for (const Case& c : cases) {
        finger->Press(c.at);
        Frame();
        EXPECT_EQ(InterfaceInput::IsPointerOverInterface(0), c.over) << c.at.x << ", " << c.at.y;
        EXPECT_FALSE(InterfaceInput::IsPointerOverInterface(3));  // no such finger
        finger->Release();
        Frame();
    }
}

}  // namespace

TEST_F(InterfaceTest, ATouchThatWentDownOnAWidgetIsTheWidgetsUntilLifted)
{
    Load("ui/widgets.json");
    struct Case {
        Vector2 down;
        bool onWidget;
    };
    const Case cases[] = {{{270, 480}, true},  // the toggle
                          {{450, 900}, false},  // the panel: an image, no widget
                          {{100, 600}, false}};  // empty screen
    for (const Case& c : cases) {
        finger->Press(c.down);
        Frame();
        EXPECT_EQ(InterfaceInput::IsPointerOnWidget(0), c.onWidget) << c.down.x << ", " << c.down.y;
        finger->MoveTo({100, 600});  // held, dragged off it
        Frame();
        EXPECT_EQ(InterfaceInput::IsPointerOnWidget(0), c.onWidget) << "still held";
        EXPECT_FALSE(InterfaceInput::IsPointerOnWidget(3));  // no such finger
        finger->Release();
        Frame();
        EXPECT_FALSE(InterfaceInput::IsPointerOnWidget(0)) << "lifted";
    }
}
