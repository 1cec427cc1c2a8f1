// Camera followers: the simple follower's unfollowed axis and held goal, the orbit
// camera's realignment behind a moving focus, and the aspect-ratio scaler.

#include "ToolkitSceneTest.h"

#include "toolkit/CameraAspectRatioScaler.h"
#include "toolkit/LookAtCameraFollower.h"
#include "toolkit/OrbitCamera.h"
#include "toolkit/SimpleCameraFollower.h"
#include "toolkit/ThirdPersonCameraFollower.h"

namespace {

using engine::Vector3;

TEST_F(ToolkitSceneTest, SimpleFollowersGlideToTheirGoal)
{
    engine::SceneObject& rig = Spawn("toolkit/cameras.json");
    engine::Transform& target = rig.GetTransform().Find("Target")->Owner().GetTransform();
    engine::Transform& simple = rig.GetTransform().Find("Simple")->Owner().GetTransform();
    engine::Transform& still = rig.GetTransform().Find("Still")->Owner().GetTransform();
    Frames(120);
    // Not following y: the height is the offset's alone.
    EXPECT_LT(Vector3::Distance(simple.Position(), Vector3(2, 11, -7)), 1e-3f);
    target.SetPosition({-4, 20, 0});
    Frames(120);
    EXPECT_LT(Vector3::Distance(simple.Position(), Vector3(-4, 11, -10)), 1e-3f);
    // Not following: it still glides, to the goal it computed on creation.
    EXPECT_LT(Vector3::Distance(still.Position(), Vector3(2, 5, 3)), 1e-3f);
}

TEST_F(ToolkitSceneTest, TheLookAtFollowerTurnsItsOffsetWithTheTargetAndLooksAtIt)
{
    engine::SceneObject& rig = Spawn("toolkit/cameras.json");
    engine::Transform& target = rig.GetTransform().Find("Target")->Owner().GetTransform();
    auto* follower = Find<LookAtCameraFollower>(rig, "LookAt");
    target.SetRotation(engine::Quaternion::Euler(0, 90, 0));
    follower->UpdatePositionImmediately();
    // (0, 11, −10) turned 90° about world up is (−10, 11, 0), from the target at (2, 5, 3).
    EXPECT_LT(Vector3::Distance(follower->GetTransform().Position(), Vector3(-8, 16, 3)), 1e-4f);
    Frames(1);
    const Vector3 look = (target.Position() + Vector3(0, 1, 0) - follower->GetTransform().Position()).Normalized();
    EXPECT_GT(Vector3::Dot(follower->GetTransform().Forward(), look), 0.9999f);
}

TEST_F(ToolkitSceneTest, TheChaseCameraKeepsItsHeightInRangeAndSwingsRoundWithTheTarget)
{
    engine::SceneObject& rig = Spawn("toolkit/cameras.json");
    engine::Transform& target = rig.GetTransform().Find("Target")->Owner().GetTransform();
    engine::Transform& chase = rig.GetTransform().Find("Chase")->Owner().GetTransform();
    Frames(180);
    // The offset asks for y = 5 + 3, the range allows 5 + [1, 2].
    EXPECT_LT(Vector3::Distance(chase.Position(), Vector3(2, 7, -3)), 0.01f);
    const Vector3 aim = (Vector3(2, 6, 3) - chase.Position()).Normalized();
    EXPECT_GT(Vector3::Dot(chase.Forward(), aim), 0.999f) << "looking at the target, lifted by 1";
    target.SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Frames(180);
    EXPECT_LT(Vector3::Distance(chase.Position(), Vector3(-4, 7, 3)), 0.01f) << "behind the turned target";
}

TEST_F(ToolkitSceneTest, TheOrbitCameraSwingsBehindAMovingFocusAfterItsDelay)
{
    engine::SceneObject& rig = Spawn("toolkit/cameras.json");
    engine::Transform& target = rig.GetTransform().Find("Target")->Owner().GetTransform();
    auto* orbit = Find<OrbitCamera>(rig, "Orbit");
    auto moveFocus = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            target.SetPosition(target.Position() + Vector3(0.1f, 0, 0));  // 6 units per second along +x
            Frames(1);
        }
    };
    moveFocus(50);
    EXPECT_FLOAT_EQ(orbit->orbitAngles.y, 0.0f) << "within the first second of the run: no alignment";
    moveFocus(300);
    EXPECT_NEAR(orbit->orbitAngles.y, 90.0f, 2.0f) << "looking along the focus's way";
    const Vector3 forward = orbit->GetTransform().Forward();
    EXPECT_GT(forward.x, 0.6f);
    EXPECT_NEAR(Vector3::Distance(orbit->GetTransform().Position(), target.Position()), 5.0f, 1e-3f);

    // A manual turn (the horizontal axis) holds the alignment off for a second.
    input->PressKey("Left");
    Frames(30);
    input->ReleaseKey("Left");
    const float turned = orbit->orbitAngles.y;
    EXPECT_NEAR(turned, 90 - 45, 1.0f) << "90 degrees per second for half a second";
    moveFocus(50);
    EXPECT_FLOAT_EQ(orbit->orbitAngles.y, turned);
    moveFocus(60);
    EXPECT_GT(orbit->orbitAngles.y, turned) << "aligning again";

    // A focus at rest (under 0.001 units a frame) is not followed round.
    const float resting = orbit->orbitAngles.y;
    for (int i = 0; i < 60; ++i) {
        target.SetPosition(target.Position() + Vector3(0.0005f, 0, 0));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(orbit->orbitAngles.y, resting);
}

TEST_F(ToolkitSceneTest, TheAspectScalerMovesForNarrowerAndWiderScreens)
{
    // The screen is 540×960 (aspect 0.5625).
    engine::SceneObject& rig = Spawn("toolkit/cameras.json");
    auto local = [&](const char* name) { return rig.GetTransform().Find(name)->LocalPosition(); };
    EXPECT_EQ(local("Same"), Vector3::Zero()) << "the reference aspect leaves it at its origin";
    // Reference 1080×1600 (0.675): k = 1 − 0.675 / 0.5625 = −0.2, back along forward × 2.
    const Vector3 narrower = local("Narrower");
    EXPECT_NEAR(narrower.x, 1.0f, 1e-4f);
    EXPECT_NEAR(narrower.z, 1 - 0.4f, 1e-4f);
    // Reference 1080×2400 (0.45): k = 0.2, in along forward × 2 and right × 1 (turned to +x).
    const Vector3 wider = local("Wider");
    EXPECT_NEAR(wider.x, 0.4f, 1e-4f);
    EXPECT_NEAR(wider.z, -0.2f, 1e-4f);
}

}  // namespace
