// FloatRange arithmetic and the minimal state machine.

#include "engine/scene/Runtime.h"
#include "framework/timers/FloatRange.h"
#include "framework/timers/StateManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace TeskWorks {
namespace {

// Checks FloatRange at, inside and beyond its bounds, then follows a StateManager through frames
// of a runtime. RecordingState appends a line to a shared vector for each callback, so the tests
// can compare which calls came and in what order.
TEST(FloatRangeTest, BoundsAndArithmetic)
{
    // A maximum below the minimum is raised to it, giving 5 to 5. InverseLerp then has no width to
    // divide by and returns 0, even for 7.
    FloatRange raised(5, 2);
    EXPECT_EQ(raised.Min(), 5);
    EXPECT_EQ(raised.Max(), 5);
    EXPECT_EQ(raised.InverseLerp(7), 0);

    FloatRange range(2, 6);
    EXPECT_EQ(range.Avg(), 4);
    // 2 + 0.25 * (6 - 2) = 3. Factors outside 0 to 1 are clamped, so 2 and -1 give the bounds.
    EXPECT_EQ(range.Lerp(0.25f), 3);
    EXPECT_EQ(range.Lerp(2), 6);
    EXPECT_EQ(range.Lerp(-1), 2);
    // (5 - 2) / 4 = 0.75, which a float holds exactly; 10 would give 2 and is held at 1.
    EXPECT_EQ(range.InverseLerp(5), 0.75f);
    EXPECT_EQ(range.InverseLerp(10), 1);
    EXPECT_TRUE(range.IsInRange(2));
    EXPECT_TRUE(range.IsInRange(6));
    EXPECT_FALSE(range.IsInRange(6.01f));
    EXPECT_EQ(range.Clamp(-3), 2);
    EXPECT_EQ(range.Clamp(9), 6);
    EXPECT_EQ(range.Clamp(4.5f), 4.5f);
    EXPECT_EQ(FloatRange(3).Max(), 3);

    // The draws are random, so only the bounds are checked, both of them inclusive.
    for (int i = 0; i < 100; ++i) {
        float value = range.RandomValueInRange();
        EXPECT_TRUE(range.IsInRange(value)) << value;
    }
}

struct RecordingState : IState {
    // Points to a vector owned by the test, which has to outlive every callback made on this
    // state.
    std::vector<std::string>* calls;
    std::string name;
    RecordingState(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
    void EnterState(StateManager&) override { calls->push_back(name + ".enter"); }
    void UpdateState(StateManager&) override { calls->push_back(name + ".update"); }
    void OnContactBegin(StateManager&, const engine::Contact2D&) override { calls->push_back(name + ".contact"); }
};

TEST(StateManagerTest, EntersUpdatesAndSwitches)
{
    engine::Runtime runtime;
    std::vector<std::string> calls;
    auto* manager = runtime.CreateObject("Machine").AddComponent<StateManager>();
    manager->SetCurrentState(std::make_shared<RecordingState>(&calls, "idle"));
    runtime.RunFrame(0.1f);
    // The first frame both enters the state and updates it, in that order.
    EXPECT_EQ(calls, (std::vector<std::string>{"idle.enter", "idle.update"}));
    manager->SwitchState(std::make_shared<RecordingState>(&calls, "run"));
    runtime.RunFrame(0.1f);
    EXPECT_EQ(calls.back(), "run.update");
    // Index 2 comes directly after the two idle entries, so nothing is recorded between the last
    // idle update and entering the new state.
    EXPECT_EQ(calls[2], "run.enter");

    auto* empty = runtime.CreateObject("Empty").AddComponent<StateManager>();
    runtime.RunFrame(0.1f);  // no state: nothing to call
    EXPECT_EQ(empty->CurrentState(), nullptr);
}

}  // namespace
}  // namespace TeskWorks
