// The toolkit's input controllers: the floating joystick (dead zone, radius, camera
// heading), the widget-driven joystick and the slide control.

#include "ToolkitSceneTest.h"

#include "engine/ui/Joystick.h"
#include "toolkit/JoystickControl.h"
#include "toolkit/SlideControl.h"
#include "toolkit/ThirdPersonControl.h"
#include "toolkit/VideoHandController.h"

#include <vector>

namespace {

using engine::Vector3;

TEST_F(ToolkitSceneTest, TheFloatingJoystickHasADeadZoneAndDragsItsBaseBehindTheFinger)
{
    engine::SceneObject& rig = Spawn("toolkit/joystick_rig.json");
    auto* joystick = rig.GetComponent<JoystickControl>();
    std::vector<float> factorsSeenByMoveSubscribers;
    // The factor is sampled inside the event rather than after it, which pins the order: each move
    // must update the factor before its subscribers run. The event also fires for moves inside the
    // dead zone.
    joystick->MouseMoveEvent.Subscribe(
        [&](Vector3) { factorsSeenByMoveSubscribers.push_back(joystick->DistanceFactor()); });

    pointer->Tap({1, 0, 1});
    EXPECT_EQ(joystick->BasePosition(), Vector3(1, 0, 1));
    EXPECT_FALSE(joystick->HasMoved());

    pointer->Move({1.05f, 0, 1});
    EXPECT_FALSE(joystick->HasMoved()) << "0.05 is inside the dead zone of 0.1";
    EXPECT_NEAR(joystick->Direction().x, 1.0f, 1e-5f) << "the direction is set all the same";

    // The finger is now 2 units from the base at x = 1, so the factor is 2 / 1.25 = 1.6. The base
    // is then pulled to x = 1.75, but the factor keeps the distance measured before the pull.
    pointer->Move({3, 0, 1});
    EXPECT_TRUE(joystick->HasMoved());
    EXPECT_NEAR(joystick->BasePosition().x, 3 - 1.25f, 1e-5f) << "dragged to the radius behind the finger";
    EXPECT_NEAR(joystick->DistanceFactor(), 1.6f, 1e-5f) << "until the next move";
    // Repeating the same position measures against the moved base: (3 − 1.75) / 1.25 = 1.
    pointer->Move({3, 0, 1});
    EXPECT_NEAR(joystick->DistanceFactor(), 1.0f, 1e-5f) << "measured from the new base";
    // The first entry is the move inside the dead zone: 0.05 / 1.25 = 0.04.
    const std::vector<float> expected{0.04f, 1.6f, 1.0f};
    ASSERT_EQ(factorsSeenByMoveSubscribers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(factorsSeenByMoveSubscribers[i], expected[i], 1e-5f) << "move " << i;
    }

    // Release clears the arrow and direction and puts the base where the finger lifted, not back
    // where the press began.
    pointer->Release({3, 0, 1});
    EXPECT_EQ(joystick->ArrowVector(), Vector3::Zero());
    EXPECT_EQ(joystick->Direction(), Vector3::Zero());
    EXPECT_EQ(joystick->BasePosition(), Vector3(3, 0, 1));
}

TEST_F(ToolkitSceneTest, PushingUpTheScreenMovesTheWayTheCameraLooks)
{
    engine::SceneObject& rig = Spawn("toolkit/joystick_rig.json");
    auto* joystick = rig.GetComponent<JoystickControl>();
    // Yawed by 90°, the camera looks along +x, so a finger move along world +z has to come out as
    // a direction along +x.
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    pointer->Tap({0, 0, 0});
    pointer->Move({0, 0, 1});
    EXPECT_NEAR(joystick->Direction().x, 1.0f, 1e-5f);
    EXPECT_NEAR(joystick->Direction().z, 0.0f, 1e-5f);
}

TEST_F(ToolkitSceneTest, TheWidgetJoystickCountsOnlyForwardPushesInItsArrow)
{
    engine::SceneObject& rig = Spawn("toolkit/third_person_rig.json");
    auto* control = Find<ThirdPersonControl>(rig, "Body");
    auto* stick = Find<engine::Joystick>(rig, "Interface/Stick");
    // The stick's base is centred on screen (100, 100), 50 pixels in radius.
    stick->OnPointerDown({100, 50});
    // The pointer events only make the control read the widget again. Tap and move share one
    // position, so whatever arrow results comes from the stick and not from pointer travel.
    pointer->Tap({0, 0, 0});
    pointer->Move({0, 0, 0});
    EXPECT_FALSE(control->JoystickUpwards());
    EXPECT_EQ(control->ArrowVector(), Vector3::Zero()) << "pulled fully down: no arrow";
    EXPECT_EQ(control->Direction(), Vector3::Zero());
    EXPECT_FALSE(control->HasMoved());
    // The raw direction still reports the downward pull that the arrow and the direction above
    // leave out.
    EXPECT_NEAR(control->UIJoystickDirection().y, -1.0f, 1e-5f) << "the raw widget direction";

    // 50 pixels right of the centre is a full sideways push of 1, which gives an arrow 1.25 long.
    // Being level with the centre, it isn't dropped as the downward pull was.
    stick->OnPointerDrag({150, 100});
    pointer->Move({0, 0, 0});
    EXPECT_NEAR(control->ArrowVector().x, 1.25f, 1e-4f);
    EXPECT_TRUE(control->HasMoved());
    // The stick is still held to the right here, so the zero comes from the disabled input and not
    // from a release.
    pointer->SetIsInputEnabled(false);
    EXPECT_EQ(control->UIJoystickDirection(), Vector3::Zero()) << "no widget direction while input is off";
}

TEST_F(ToolkitSceneTest, SlideControlsReadOneAxisTimesTheirSensitivity)
{
    engine::SceneObject& rig = Spawn("toolkit/slide_rig.json");
    std::vector<SlideControl*> slides;
    // The indexes below rely on the order in which the search returns the controls, with the
    // horizontal one first.
    for (auto* c : rig.FindAllInChildren<SlideControl>()) slides.push_back(c);
    ASSERT_EQ(slides.size(), 2u);
    SlideControl& horizontal = *slides[0];
    SlideControl& vertical = *slides[1];
    // The same point gives 0.3 × 2 from z on the vertical control and 5 × 1 from x on the
    // horizontal one.
    EXPECT_FLOAT_EQ(vertical.ToSlidePosition({5, 0, 0.3f}), 0.6f);
    EXPECT_FLOAT_EQ(horizontal.ToSlidePosition({5, 0, 0.3f}), 5.0f);
    std::vector<float> taps;
    vertical.MouseTapEvent.Subscribe([&](float v) { taps.push_back(v); });
    pointer->Tap({1, 0, 0.3f});
    // Exact comparison works because doubling a float loses no precision, so 0.3f × 2 equals 0.6f.
    // The event carries the scaled slide position, not the world point.
    EXPECT_EQ(taps, (std::vector<float>{0.6f}));
}

TEST_F(ToolkitSceneTest, TheHandFollowsThePointerAndTiltsWhilePressed)
{
    engine::SceneObject& hand = Spawn("toolkit/hand.json");
    engine::Transform& view = hand.GetTransform().Find("View")->Owner().GetTransform();
    engine::Transform& ring = hand.GetTransform().Find("Ring")->Owner().GetTransform();
    // The hand glides to the pointer, so it gets two seconds of frames before its position is
    // compared.
    input->MoveTo({400, 700});
    Frames(120);
    const Vector3 under = camera->GetComponent<engine::Camera>()->ScreenToWorld({400, 700, 5});
    EXPECT_LT(Vector3::Distance(hand.GetTransform().Position(), under), 1e-3f) << "5 units in front of the camera";

    pointer->Tap({0, 0, 0});
    Frames(15);  // the 0.2 s tweens are over
    EXPECT_NEAR(view.LocalEulerAngles().x, 30.0f, 1e-2f);
    EXPECT_NEAR(ring.LocalScale().x, 0.058f, 1e-5f);
    pointer->Release({0, 0, 0});
    Frames(15);
    // Measured as an angle between rotations because Euler angles may read a tiny negative tilt as
    // almost 360.
    EXPECT_LT(engine::Quaternion::Angle(view.LocalRotation(), engine::Quaternion::Identity()), 1e-2f);
    EXPECT_EQ(ring.LocalScale(), Vector3::Zero());
}

}  // namespace
