// The on-screen joystick: direction from the finger's place on the base, clamped to the
// base's radius, a dead zone, and the knob back in the centre on release.

#include "InterfaceTestSupport.h"

#include "engine/ui/Joystick.h"
#include "engine/ui/RectLayout.h"

#include <vector>

namespace interface_test {
namespace {

using engine::Vector2;

TEST_F(InterfaceTest, JoystickReportsWhereTheFingerPullsTheKnob)
{
    engine::SceneObject& hud = Load("ui/joystick.json");
    auto* stick = hud.GetTransform().Find("Stick")->Owner().GetComponent<engine::Joystick>();
    auto* knob = hud.GetTransform().Find("Stick/Knob")->Owner().GetComponent<engine::RectLayout>();
    std::vector<Vector2> changes;
    stick->DirectionChangedEvent.Subscribe([&](Vector2 d) { changes.push_back(d); });

    // The base is centred on screen (100, 100) with a radius of 50 pixels.
    struct Case {
        Vector2 finger;
        Vector2 direction;
        const char* what;
    };
    const Case cases[] = {
        {{125, 100}, {0.5f, 0}, "half way to the right"},
        {{100, 50}, {0, -1}, "at the rim, down"},
        {{100, 400}, {0, 1}, "beyond the rim: clamped to length 1"},
        {{400, 400}, {0.7071f, 0.7071f}, "diagonally beyond: each component below 1"},
        {{103, 102}, {0, 0}, "inside the dead zone of 0.1"},
    };
    finger->Press(cases[0].finger);
    for (const Case& c : cases) {
        finger->MoveTo(c.finger);
        Frame();
        EXPECT_NEAR(stick->Horizontal(), c.direction.x, 1e-3f) << c.what;
        EXPECT_NEAR(stick->Vertical(), c.direction.y, 1e-3f) << c.what;
    }
    finger->MoveTo({125, 100});
    Frame();
    // The knob moves by the direction times the radius in the base's own units (100).
    EXPECT_NEAR(knob->AnchoredPosition().x, 50.0f, 1e-2f);
    EXPECT_NEAR(knob->AnchoredPosition().y, 0.0f, 1e-2f);

    finger->Release();
    Frame();
    EXPECT_EQ(stick->Direction(), Vector2());
    EXPECT_EQ(knob->AnchoredPosition(), Vector2());
    EXPECT_EQ(changes.back(), Vector2());
    EXPECT_EQ(changes.size(), 7u) << "one change per new direction";
}

TEST_F(InterfaceTest, AFingerThatMissesTheJoystickLeavesItAlone)
{
    engine::SceneObject& hud = Load("ui/joystick.json");
    auto* stick = hud.GetTransform().Find("Stick")->Owner().GetComponent<engine::Joystick>();
    finger->Press({300, 300});
    Frame();
    finger->MoveTo({100, 150});  // drags over the stick from outside
    Frame();
    EXPECT_EQ(stick->Direction(), Vector2());
    EXPECT_FALSE(stick->IsPressed());
}

}  // namespace
}  // namespace interface_test
