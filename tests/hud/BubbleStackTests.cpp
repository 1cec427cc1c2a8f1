// Speech bubbles shown together: the shipped friendly character's help bubble is lifted
// above another that would cover it, and comes back down when that one hides.

#include "HudTestSupport.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "toolkit/MessageTooltip.h"

#include <cmath>

using hud_test::HudTest;

namespace {

// Both characters stand 1 unit apart, less than a bubble's width of 2.2, so two bubbles resting at
// the same height would cover each other.
TEST_F(HudTest, HelpBubblesShownSideBySideAreStackedNotOverlapped)
{
    // A box 2 high centred at y = -1 puts the floor's surface at y = 0, under both characters.
    engine::SceneObject& ground = runtime.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -1, 0});
    ground.AddComponent<engine::BoxCollider2D>()->SetSize({20, 2});
    const engine::ObjectTemplate& friendly = runtime.GetAssets().Load<engine::ObjectTemplate>("characters/blue_character.json");
    engine::SceneObject& left = runtime.Instantiate(friendly, engine::Vector3(-0.5f, 0.9f, 0), engine::Quaternion::Identity());
    engine::SceneObject& right = runtime.Instantiate(friendly, engine::Vector3(0.5f, 0.9f, 0), engine::Quaternion::Identity());
    RunSeconds(0.5f);
    auto bubbleOf = [](engine::SceneObject& character) -> engine::SceneObject& {
        return character.FindInChildren<MessageTooltip>()->Owner();
    };
    engine::SceneObject& first = bubbleOf(left);
    engine::SceneObject& second = bubbleOf(right);
    // Read before either bubble is shown. Both characters start at the same height, so this value
    // also serves as the first bubble's resting height below.
    const float restingY = second.GetTransform().Position().y;
    auto overlap = [&] {
        const engine::Vector3 p = first.GetTransform().Position(), q = second.GetTransform().Position();
        // The bubble's picture: 2.2 by 0.8 at its shown scale of 1.
        const float a = first.GetTransform().LossyScale().x, b = second.GetTransform().LossyScale().x;
        // Sizes follow the current scale, so growing bubbles are judged by their size at that
        // moment: at scales 0.5 and 1 they need 0.6 of height between them. One scaled to almost
        // nothing counts as hidden.
        return a > 0.01f && b > 0.01f && std::abs(p.x - q.x) < 2.2f * (a + b) / 2 &&
               std::abs(p.y - q.y) < 0.8f * (a + b) / 2;
    };

    first.GetComponent<MessageTooltip>()->Show();
    second.GetComponent<MessageTooltip>()->Show();
    // Checking every frame for half a second also catches an overlap during the pop-up itself.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        EXPECT_FALSE(overlap()) << "frame " << frame;
    }
    EXPECT_GT(second.GetTransform().Position().y, restingY + 0.8f) << "lifted above the first";
    EXPECT_NEAR(first.GetTransform().Position().y, restingY, 0.05f) << "the first stays over its character";

    first.GetComponent<MessageTooltip>()->Hide();
    RunSeconds(0.5f);
    EXPECT_NEAR(second.GetTransform().Position().y, restingY, 0.05f) << "back over its character";
}

}  // namespace
