// The level's moving pieces and the manual tween updater: the mover's jump to its first
// end and its endless swing, the floating bob, and the updater's rate.

#include "ToolkitSceneTest.h"

#include "engine/tween/Tweens.h"

namespace {

class LevelMotionTest : public ToolkitSceneTest {
protected:
    float X(const char* name) { return level->GetTransform().Find(name)->LocalPosition().x; }
    float Y(const char* name) { return level->GetTransform().Find(name)->LocalPosition().y; }
    engine::SceneObject* level = nullptr;
};

TEST_F(LevelMotionTest, AMoverJumpsToItsFirstEndThenSwingsBetweenBothForEver)
{
    level = &Spawn("toolkit/mover.json");
    Frames(1);
    // At p + direction × min at once, then one frame of the linear 3 units a second.
    EXPECT_NEAR(X("Swing"), -1.0f + 3 * kFrame, 1e-4f);
    float lowest = X("Swing"), highest = lowest;
    // Three swings of 1 s each way.
    for (int frame = 0; frame < 360; ++frame) {
        Frames(1);
        lowest = std::min(lowest, X("Swing"));
        highest = std::max(highest, X("Swing"));
        if (frame == 29) EXPECT_NEAR(X("Swing"), 0.5f, 0.06f) << "half way out after 0.5 s";
        if (frame == 89) EXPECT_NEAR(X("Swing"), 0.5f, 0.06f) << "half way back after 1.5 s";
    }
    EXPECT_NEAR(lowest, -1.0f, 0.06f);
    EXPECT_NEAR(highest, 2.0f, 0.06f);
    EXPECT_FLOAT_EQ(Y("Swing"), 0.0f) << "along +x unless told";
}

TEST_F(LevelMotionTest, AFloatingPieceBobsByItsAmountFromWhereItStands)
{
    level = &Spawn("toolkit/mover.json");
    Frames(1);
    EXPECT_NEAR(Y("Bob"), 1.0f, 0.04f);
    Frames(30);
    EXPECT_NEAR(Y("Bob"), 1.5f, 0.04f) << "out by 0.5 after 0.5 s";
    Frames(30);
    EXPECT_NEAR(Y("Bob"), 1.0f, 0.04f) << "and back";
    EXPECT_FLOAT_EQ(X("Bob"), 3.0f);
    const engine::Transform& defaults = *level->GetTransform().Find("Defaults");
    EXPECT_FLOAT_EQ(defaults.LocalPosition().y, 0.0f) << "the default bob is along z";
}

TEST_F(LevelMotionTest, TheManualUpdaterMovesManualTweensOnTheThirdFrameThenEverySecondOne)
{
    Spawn("toolkit/manual_updater.json");
    float value = 0;
    engine::Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 100.0f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateMode::Manual);
    std::vector<float> seen;
    for (int frame = 1; frame <= 7; ++frame) {
        Frames(1, 0.01f);
        seen.push_back(value);
    }
    // 0.01 s a frame against an interval of 0.016: the time gathered passes it at the
    // third frame (0.02 s), and again every second frame.
    EXPECT_NEAR(seen[0], 0, 1e-3f);
    EXPECT_NEAR(seen[1], 0, 1e-3f);
    EXPECT_NEAR(seen[2], 2, 1e-3f);
    EXPECT_NEAR(seen[3], 2, 1e-3f);
    EXPECT_NEAR(seen[4], 4, 1e-3f);
    EXPECT_NEAR(seen[5], 4, 1e-3f);
    EXPECT_NEAR(seen[6], 6, 1e-3f);
}

}  // namespace
