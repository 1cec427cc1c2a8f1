// The character movers: the joystick runner, the widget runner, the snake, the slide and
// the keyboard character.

#include "ToolkitSceneTest.h"

#include "engine/input/Input.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/ui/Joystick.h"
#include "toolkit/Character.h"
#include "toolkit/JoystickMovement.h"
#include "toolkit/SlideControl.h"
#include "toolkit/SlideMovement.h"
#include "toolkit/SnakeMovement.h"
#include "toolkit/ThirdPersonMovement.h"

#include "engine/core/Math.h"

#include <cmath>

namespace {

using engine::Vector3;

// The fixture's speed curve: from 0.4 at 0 to 1 at 1 with flat tangents.
float SpeedCurve(float x)
{
    return 0.4f + 0.6f * (3 * x * x - 2 * x * x * x);
}

TEST_F(ToolkitSceneTest, JoystickRunnerInsideTheDeadZoneRunsSlowlyWithoutTurning)
{
    engine::SceneObject& rig = Spawn("toolkit/joystick_rig.json");
    auto* body = Find<engine::RigidBody3D>(rig, "Body");
    auto* mover = Find<JoystickMovement>(rig, "Body");
    // Held in the air, so no friction takes from the speed it is given.
    body->SetUseGravity(false);
    body->GetTransform().SetPosition({0, 3, 0});
    Frames(2);
    EXPECT_FALSE(mover->IsEnabled()) << "off until the joystick is tapped";

    pointer->Tap({0, 0, 0});
    pointer->Move({0.05f, 0, 0});
    EXPECT_TRUE(mover->IsEnabled());
    Frames(6);
    EXPECT_NEAR(body->Velocity().x, 2 * SpeedCurve(0.04f), 1e-3f) << "the curve's speed for a factor of 0.04";
    EXPECT_NEAR(body->GetTransform().EulerAngles().y, 0.0f, 1e-3f) << "no turn inside the dead zone";

    pointer->Move({1, 0, 0});
    Frames(60);
    EXPECT_NEAR(body->GetTransform().EulerAngles().y, 90.0f, 1.0f) << "turned to run along +x";
    EXPECT_NEAR(body->Velocity().x, 2 * SpeedCurve(1 / 1.25f), 1e-3f) << "a factor of 0.8";
}

TEST_F(ToolkitSceneTest, ReleasingTheJoystickInTheAirStopsOnlyTheHorizontalMotion)
{
    engine::SceneObject& rig = Spawn("toolkit/joystick_rig.json");
    auto* body = Find<engine::RigidBody3D>(rig, "Body");
    Frames(30);  // settles on the ground
    pointer->Tap({0, 0, 0});
    pointer->Move({1, 0, 0});
    Frames(10);
    pointer->Release({1, 0, 0});
    EXPECT_EQ(body->Velocity(), Vector3::Zero()) << "grounded: it stands still";

    body->GetTransform().SetPosition({0, 6, 0});
    Frames(1);
    pointer->Tap({0, 0, 0});
    pointer->Move({1, 0, 0});
    Frames(20);
    const float falling = body->Velocity().y;
    ASSERT_LT(falling, -2.0f);
    pointer->Release({1, 0, 0});
    EXPECT_EQ(body->Velocity().x, 0.0f);
    EXPECT_EQ(body->Velocity().z, 0.0f);
    EXPECT_FLOAT_EQ(body->Velocity().y, falling) << "airborne: it keeps falling";
    EXPECT_EQ(body->AngularVelocity(), Vector3::Zero());
}

TEST_F(ToolkitSceneTest, WidgetRunnerTurnsAtMostItsLimitAndPulledBackRunsBackwards)
{
    engine::SceneObject& rig = Spawn("toolkit/third_person_rig.json");
    auto* body = Find<engine::RigidBody3D>(rig, "Body");
    auto* stick = Find<engine::Joystick>(rig, "Interface/Stick");
    Frames(30);
    pointer->Tap({0, 0, 0});

    // Sideways pushes: the turn of one step is the slerp towards 5° × curve(|x|), used
    // as the spin about world up.
    const float ease = 1 - std::exp(-35 * 0.02f);
    struct Case {
        engine::Vector2 finger;
        float spin;
    };
    const Case cases[] = {{{150, 100}, 5 * ease}, {{125, 100}, 5 * SpeedCurve(0.5f) * ease}, {{50, 100}, -5 * ease}};
    for (const Case& c : cases) {
        stick->OnPointerDrag(c.finger);
        pointer->Move({0, 0, 0});
        Frames(2);
        EXPECT_NEAR(body->AngularVelocity().y, c.spin, 0.01f) << c.finger.x;
    }

    // Pulled straight down: no turn (the arrow counts forward pushes only), but it runs
    // backwards at the curve's full speed.
    body->SetAngularVelocity(Vector3::Zero());
    stick->OnPointerDrag({100, 50});
    pointer->Move({0, 0, 0});
    const float heading = body->GetTransform().EulerAngles().y;
    Frames(6);
    EXPECT_NEAR(body->GetTransform().EulerAngles().y, heading, 0.05f);
    const Vector3 forward = body->GetTransform().Forward();
    EXPECT_NEAR(Vector3::Dot(body->Velocity(), forward), -2.0f, 0.05f);
}

TEST_F(ToolkitSceneTest, TheSnakesPartsSettleAtAnEvenSpacingBehindTheHead)
{
    engine::SceneObject& snake = Spawn("toolkit/snake.json");
    auto* mover = snake.GetComponent<SnakeMovement>();
    Frames(1);
    ASSERT_EQ(mover->bodyParts.size(), 5u);
    Frames(240);  // 4 s at 2 units per second along +z
    EXPECT_NEAR(mover->bodyParts[0]->GetTransform().Position().z, 8.0f, 0.05f);
    // Each frame a part closes s·Δt·d/minDistance of its gap d (measured after the part
    // ahead moved s·Δt): it keeps up at d² = minDistance, leaving d − s·Δt behind.
    for (std::size_t i = 1; i < mover->bodyParts.size(); ++i) {
        const float gap = Vector3::Distance(mover->bodyParts[i - 1]->GetTransform().Position(),
                                            mover->bodyParts[i]->GetTransform().Position());
        EXPECT_NEAR(gap, 0.5f - 2 * kFrame, 0.005f) << "part " << i;
    }

    // A drag moves the head the other way in x, from where the press began.
    const float x = mover->bodyParts[0]->GetTransform().Position().x;
    pointer->Tap({3, 0, 0});
    pointer->Move({4, 0, 0});
    EXPECT_NEAR(mover->bodyParts[0]->GetTransform().Position().x, x - 1, 1e-4f);

    auto* single = runtime.CreateObject("Single").AddComponent<SnakeMovement>();
    single->bodyParts.emplace_back(runtime.CreateObject("Head", &single->Owner()));
    single->bodyTemplate = mover->bodyTemplate;
    single->beginSize = 1;
    Frames(1);
    EXPECT_EQ(single->bodyParts.size(), 1u) << "a snake of size 1 is its head";
}

TEST_F(ToolkitSceneTest, TheSlideBodyFollowsTheFingersSlideExactly)
{
    engine::SceneObject& rig = Spawn("toolkit/slide_rig.json");
    auto* body = Find<engine::RigidBody3D>(rig, "Block");
    auto* mover = Find<SlideMovement>(rig, "Block");
    auto* slide = rig.GetComponent<SlideControl>();
    input->Press({200, 480});
    Frames(1);
    const float start = body->Position().x;
    const float from = slide->GetCurrentSlidePosition();
    pointer->Tap(pointer->GetMouseWorldPosition());
    EXPECT_TRUE(mover->ShouldMove());
    input->MoveTo({320, 480});
    Frames(12);
    const float to = slide->GetCurrentSlidePosition();
    ASSERT_GT(to - from, 1.0f);
    EXPECT_NEAR(body->Position().x - start, to - from, 1e-3f);
    pointer->Release(pointer->GetMouseWorldPosition());
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
}

TEST_F(ToolkitSceneTest, TheKeyboardCharacterWalksWithTheArrowsAndTurnsWithTheHorizontalAxis)
{
    engine::SceneObject& walker = Spawn("toolkit/keyboard.json");
    engine::Transform& t = walker.GetTransform();
    input->PressKey("Up");
    Frames(30);
    input->ReleaseKey("Up");
    EXPECT_NEAR(t.Position().z, 1.5f, 1e-3f);
    input->PressKey("D");
    Frames(30);
    input->ReleaseKey("D");
    EXPECT_NEAR(t.EulerAngles().y, 45.0f, 1e-2f);
    input->PressKey("Left");
    Frames(60);
    input->ReleaseKey("Left");
    EXPECT_NEAR(t.EulerAngles().y, 315.0f, 1e-2f);
    input->PressKey("Down");
    Frames(20);
    EXPECT_NEAR(t.Position().x, 1.0f * std::sin(-45 * engine::Math::Deg2Rad) * -1, 1e-2f);
}

}  // namespace
