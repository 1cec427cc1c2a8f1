// The debug overlay's button touches: a press that goes down on a button is the button's
// from down to up, and the game sees every other event.

#include "app/OverlayTouchFilter.h"
#include "engine/input/ProgrammableInputSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::InputEventType;

TEST(OverlayTouchFilter, APressOnAButtonIsTheButtonsFromDownToUp)
{
    auto finger = std::make_unique<engine::ProgrammableInputSource>();
    engine::ProgrammableInputSource& input = *finger;
    // One button along the bottom edge.
    flingkeep::OverlayTouchFilter filter(std::move(finger), [](engine::Vector2 p) { return p.y < 40 ? 0 : -1; });
    auto poll = [&](int frame) {
        std::vector<engine::InputEvent> out;
        filter.Poll(frame, out);
        std::vector<InputEventType> types;
        for (const engine::InputEvent& e : out) types.push_back(e.type);
        return types;
    };

    input.Press({100, 20});
    EXPECT_TRUE(poll(1).empty());
    input.MoveTo({100, 300});  // dragged off the button, still held
    input.PressKey("A");
    EXPECT_EQ(poll(2), std::vector<InputEventType>{InputEventType::KeyDown}) << "keys pass";
    input.Release();
    EXPECT_TRUE(poll(3).empty());
    EXPECT_EQ(filter.TakePressedButtons(), std::vector<int>{0});
    EXPECT_TRUE(filter.TakePressedButtons().empty()) << "taken once";

    input.Press({100, 300});  // in the play area
    input.MoveTo({100, 10});  // dragged over the button
    input.Release();
    EXPECT_EQ(poll(4), (std::vector<InputEventType>{InputEventType::Down, InputEventType::Move, InputEventType::Up}));
    EXPECT_TRUE(filter.TakePressedButtons().empty());
}

}  // namespace
