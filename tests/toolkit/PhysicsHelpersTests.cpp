// The physics helpers: trauma shake, upright spring, quadratic drag, custom gravity,
// the pose resetter and collider groups that ignore each other.

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "toolkit/CustomGravity.h"
#include "toolkit/IgnoreColliders.h"
#include "toolkit/QuadraticDrag.h"
#include "toolkit/QuadraticDrag2D.h"
#include "toolkit/RigidbodyResetter.h"
#include "toolkit/RigidbodyRotationStabilizer.h"
#include "toolkit/ShakeableTransform.h"
#include "toolkit/ToolkitTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
// Step tests pass this as the frame length, so an expected change in speed is acceleration × 0.02:
// a drag of 12.5 takes 0.25 off.
constexpr float kStep = 0.02f;

// Builds the runtime for each test and steps it by hand. Most tests assemble their bodies in code,
// so the expected numbers can be worked out from the values set here; two load a template instead.
class PhysicsHelpersTest : public ::testing::Test {
protected:
    PhysicsHelpersTest()
    {
        engine::RegisterEngineTypes();
        RegisterToolkitTypes();
        engine::Log::SetConsoleOutput(false);
        // Made in the constructor body rather than as a plain member, because the component types
        // have to be registered before the runtime exists.
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    }

    // An instance of a fixture template (path below tests/fixtures/).
    engine::SceneObject& Spawn(const std::string& path)
    {
        return runtime->Instantiate(runtime->GetAssets().Load<engine::ObjectTemplate>(path));
    }

    // A weightless 3D ball at `position`.
    engine::RigidBody3D& Ball(const char* name, Vector3 position, engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject& o = runtime->CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        auto* body = o.AddComponent<engine::RigidBody3D>();
        // With gravity and the body's own angular drag off, a change in velocity or spin comes
        // from the helper under test, and the expected values need no correction.
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        o.AddComponent<engine::SphereCollider3D>()->SetRadius(0.25f);
        return *body;
    }
    void Frames(int count, float frame = kFrame)
    {
        for (int i = 0; i < count; ++i) runtime->RunFrame(frame);
    }

    std::unique_ptr<engine::Runtime> runtime;
};

// Signed angle in (−180, 180].
float Signed(float degrees)
{
    // Euler angles can come back as 0 to 360, so a small negative turn reads as nearly a full
    // circle: 359.5 becomes −0.5 here, and its size can be compared with a limit.
    return engine::Math::DeltaAngle(0, degrees);
}

TEST_F(PhysicsHelpersTest, OneMiddleHitShakesWithinItsAmplitudeAndFadesInFourTenthsOfASecond)
{
    engine::SceneObject& holder = runtime->CreateObject("Holder");
    // The parent stands away from the origin so that local and world positions differ: a shake
    // written in world space would fail the local checks below.
    holder.GetTransform().SetPosition(Vector3(3, 1, 0));
    engine::SceneObject& object = runtime->CreateObject("Shaker", &holder);
    auto* shake = object.AddComponent<ShakeableTransform>();
    Frames(1);
    EXPECT_GE(shake->seed, 0.0f);
    EXPECT_LE(shake->seed, 1.0f);
    EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3::Zero()) << "no trauma, no shake";

    shake->AddMiddleTrauma();
    EXPECT_FLOAT_EQ(shake->trauma, 0.6f);
    // Shake amount 0.6² = 0.36: up to 0.18 units and 0.72 degrees per axis.
    float largestOffset = 0;
    float largestTurn = 0;
    int framesShaking = 0;
    // The cap of 100 frames ends the loop if trauma never runs out; the frame count check then
    // fails instead of the test hanging.
    while (shake->trauma > 0 && framesShaking < 100) {
        Frames(1);
        ++framesShaking;
        const Vector3 offset = object.GetTransform().LocalPosition();
        const Vector3 angles = object.GetTransform().LocalRotation().EulerAngles();
        for (float v : {offset.x, offset.y, offset.z}) {
            largestOffset = std::max(largestOffset, std::fabs(v));
        }
        for (float a : {angles.x, angles.y, angles.z}) {
            largestTurn = std::max(largestTurn, std::fabs(Signed(a)));
        }
    }
    EXPECT_LE(largestOffset, 0.36f * 0.5f + 1e-5f);
    EXPECT_LE(largestTurn, 0.36f * 2.0f + 1e-3f);
    // The upper limits alone would also pass for a transform that never moves, so the peaks need a
    // lower limit too.
    EXPECT_GT(largestOffset, 0.02f) << "the noise moves the transform";
    EXPECT_GT(largestTurn, 0.05f);
    // 0.6 trauma at 1.5 per second: 24 frames of 1/60 s (one more for rounding).
    EXPECT_GE(framesShaking, 24);
    EXPECT_LE(framesShaking, 25);
    Frames(1);
    // Exact equality: once trauma is spent the pose has to be the rest pose itself, with no
    // remainder of the last shake.
    EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(object.GetTransform().LocalRotation(), Quaternion::Identity());
}

TEST_F(PhysicsHelpersTest, TraumaStaysBetweenZeroAndItsMaximum)
{
    auto* shake = runtime->CreateObject("Shaker").AddComponent<ShakeableTransform>();
    shake->AddSmallTrauma();
    EXPECT_FLOAT_EQ(shake->trauma, 0.3f);
    shake->AddBigTrauma();
    EXPECT_FLOAT_EQ(shake->trauma, 1.0f);
    // A negative stress takes trauma away: 1 − 5 would be −4, and the value is held at 0.
    shake->InduceStress(-5);
    EXPECT_FLOAT_EQ(shake->trauma, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(shake->trauma, 0.0f) << "recovery does not go below zero";
}

TEST_F(PhysicsHelpersTest, TheUprightSpringPullsATiltedBodyBackAndKeepsItsHeading)
{
    engine::RigidBody3D& body = Ball("Bone", Vector3::Zero());
    // Turned 40° about world up, then rolled 30° about its own forward axis.
    body.GetTransform().SetRotation(Quaternion::Euler(0, 40, 0) * Quaternion::Euler(0, 0, 30));
    // The stabilizer is added only after this frame, so the next one is its first step and starts
    // from a body at rest.
    Frames(1, kStep);
    body.Owner().AddComponent<RigidbodyRotationStabilizer>();

    // First step: angular acceleration = axis × θ × 25 with θ = 30° and no spin yet.
    runtime->RunFrame(kStep);
    // The roll was applied inside the heading, so its axis in world space is forward turned by
    // 40°, about (0.64, 0, 0.77).
    const Vector3 rollAxis = Quaternion::Euler(0, 40, 0) * Vector3::Forward();
    // 0.5236 rad × 25 × 0.02 s is about 0.262 rad/s. The check below expects it negated, since the
    // spring turns against the roll.
    const float expected = 30 * engine::Math::Deg2Rad * 25 * kStep;
    EXPECT_NEAR(Vector3::Dot(body.AngularVelocity(), rollAxis), -expected, 0.01f);
    // A cross product near zero means the spin has no part off the roll axis, so the correction
    // does not disturb the heading.
    EXPECT_NEAR(Vector3::Cross(body.AngularVelocity(), rollAxis).Magnitude(), 0.0f, 0.01f);

    // The damped spring settles: up is world up again, the heading is still 40°.
    Frames(500, kStep);
    const engine::Transform& t = body.GetTransform();
    EXPECT_LT(Vector3::Angle(t.Up(), Vector3::Up()), 1.0f);
    EXPECT_NEAR(t.Rotation().EulerAngles().y, 40.0f, 1.0f);
}

TEST_F(PhysicsHelpersTest, AZeroFreeAxisLeavesTheBodyAlone)
{
    engine::SceneObject& bone = Spawn("toolkit/no_free_axis_bone.json");
    Frames(10, kStep);
    auto* body = bone.GetComponent<engine::RigidBody3D>();
    // The bone is tilted by 30°, which would start a spin within the first step if the spring
    // acted at all.
    EXPECT_EQ(body->AngularVelocity(), Vector3::Zero());
    EXPECT_NEAR(bone.GetTransform().Rotation().EulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(PhysicsHelpersTest, QuadraticDragCapsSpeedsAndLeashesTheObjectToItsParent)
{
    engine::SceneObject& parent = runtime->CreateObject("Parent");
    parent.GetTransform().SetPosition(Vector3(10, 0, 0));
    // Ball places the body in world space, so it starts exactly on its parent's origin, with a
    // local offset of zero.
    engine::RigidBody3D& body = Ball("Body", Vector3(10, 0, 0), &parent);
    body.Owner().AddComponent<QuadraticDrag>();
    Frames(1, kStep);

    // The drag is worked out from the speed before the cap: 1 − 0.5 × 25 × 0.02 = 0.75. Taken from
    // the capped speed it would leave 0.99.
    body.SetVelocity(Vector3(5, 0, 0));
    body.SetAngularVelocity(Vector3(0, 50, 0));
    Frames(1, kStep);
    // Capped to 1 along its direction, then the drag of 0.5 × 5² acts over the step.
    EXPECT_NEAR(body.Velocity().x, 1 - 0.5f * 25 * kStep, 1e-3f);
    EXPECT_NEAR(body.Velocity().Magnitude(), body.Velocity().x, 1e-4f);
    // A spin of 50 is capped to 10 and then loses a tenth, which leaves 9.
    EXPECT_NEAR(body.AngularVelocity().y, 10 * 0.9f, 0.05f);

    // Drifting 4 units from the parent's origin (squared 16 > 10) snaps it back.
    body.GetTransform().SetLocalPosition(Vector3(0, 4, 0));
    // Clears the speed left from the first part, so the position checks see only the leash.
    body.SetVelocity(Vector3::Zero());
    Frames(1, kStep);
    EXPECT_LT(body.GetTransform().LocalPosition().Magnitude(), 0.05f);
    EXPECT_NEAR(body.Position().x, 10.0f, 0.05f);
    // Three units (squared 9) is inside the leash.
    body.GetTransform().SetLocalPosition(Vector3(0, 3, 0));
    Frames(1, kStep);
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 3.0f, 0.05f);
}

TEST_F(PhysicsHelpersTest, QuadraticDrag2DPushesAgainstTheSquaredSpeedAndCapsTheSpin)
{
    engine::SceneObject& o = runtime->CreateObject("Body2D");
    auto* body = o.AddComponent<engine::RigidBody2D>();
    body->SetGravityScale(0);
    // The expected force includes the mass, so it cancels out: 9 / 2 = 4.5 units per second
    // squared, or 0.09 over one step.
    body->SetMass(2);
    body->SetAngularDrag(0);
    o.AddComponent<engine::CircleCollider2D>();
    o.AddComponent<QuadraticDrag2D>();
    Frames(1, kStep);

    body->SetVelocity(engine::Vector2(3, 0));
    body->SetAngularVelocity(100);
    Frames(1, kStep);
    // Force 0.5 × 3² × 2 = 9 against the motion: the velocity drops by 9 / 2 × 0.02.
    EXPECT_NEAR(body->Velocity().x, 3 - 0.09f, 0.005f);
    EXPECT_NEAR(body->AngularVelocity(), 9.0f, 0.01f);
    // The cap works on the size of the spin and keeps its sign: −100 becomes −10, then −9.
    body->SetAngularVelocity(-100);
    Frames(1, kStep);
    EXPECT_NEAR(body->AngularVelocity(), -9.0f, 0.01f);
}

TEST_F(PhysicsHelpersTest, CustomGravityAcceleratesWhateverTheMass)
{
    engine::RigidBody3D& body = Ball("Body", Vector3::Zero());
    body.SetMass(5);
    auto* gravity = body.Owner().AddComponent<CustomGravity>();
    // Checked before any frame has run: the component must know its body as soon as it is added.
    EXPECT_EQ(gravity->Body(), &body);
    gravity->SetYGravity(-2);
    Frames(50, kStep);
    // 50 steps of 0.02 s make one second, so −2 is reached only if the mass of 5 plays no part; a
    // plain force of −2 would give −0.4.
    EXPECT_NEAR(body.Velocity().y, -2.0f, 0.01f);
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsHelpersTest, TheResetterPutsEveryBodyBackAtRest)
{
    engine::SceneObject& root = runtime->CreateObject("Rig");
    root.GetTransform().SetPosition(Vector3(0, 5, 0));
    engine::RigidBody3D& upper = Ball("Upper", Vector3(0, 6, 0), &root);
    // Lower hangs under Upper rather than under the root, so the resetter has to search the whole
    // hierarchy to count two bodies.
    engine::RigidBody3D& lower = Ball("Lower", Vector3(0, 4, 0), &upper.Owner());
    upper.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 20));
    lower.SetUseGravity(true);
    // Added after the bodies are in place and Upper is turned, because the poses it returns them
    // to are the ones they have at this moment.
    auto* resetter = root.AddComponent<RigidbodyResetter>();
    ASSERT_EQ(resetter->BodyCount(), 2u);
    const Vector3 upperPose = upper.GetTransform().LocalPosition();
    const Vector3 lowerPose = lower.GetTransform().LocalPosition();

    upper.SetVelocity(Vector3(2, 0, 0));
    upper.SetAngularVelocity(Vector3(0, 0, 3));
    // For 0.6 s Upper drifts and spins while Lower also falls, so both have left their poses and
    // gained speed before the reset.
    Frames(30, kStep);
    resetter->Reset();
    // No frame runs after the reset, since gravity would give Lower speed again before the check
    // for rest.
    for (engine::RigidBody3D* body : {&upper, &lower}) {
        EXPECT_EQ(body->Velocity(), Vector3::Zero()) << body->Owner().Name();
        EXPECT_EQ(body->AngularVelocity(), Vector3::Zero()) << body->Owner().Name();
    }
    EXPECT_EQ(upper.GetTransform().LocalPosition(), upperPose);
    EXPECT_EQ(lower.GetTransform().LocalPosition(), lowerPose);
    EXPECT_LT(Quaternion::Angle(upper.GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 20)), 1e-3f);
}

TEST_F(PhysicsHelpersTest, IgnoreCollidersSwitchesOffEveryPairOfTheTwoGroups)
{
    engine::SceneObject& groups = Spawn("toolkit/ignore_groups.json");
    // Looks a collider up by object name below the template's root; the result is used unchecked,
    // so each name has to exist in the template.
    auto collider = [&](const char* name) {
        return groups.GetTransform().Find(name)->Owner().GetComponent<engine::Collider3D>();
    };
    using engine::Physics3D;
    // No frame has run since the template was instantiated, so the pairs must already be switched
    // off when Spawn returns.
    EXPECT_TRUE(Physics3D::GetIgnoreCollision(*collider("A1"), *collider("B1")));
    EXPECT_TRUE(Physics3D::GetIgnoreCollision(*collider("A2"), *collider("B1")));
    EXPECT_FALSE(Physics3D::GetIgnoreCollision(*collider("A1"), *collider("A2"))) << "not within a group";
    EXPECT_FALSE(Physics3D::GetIgnoreCollision(*collider("A1"), *collider("Other")));
}

}  // namespace
