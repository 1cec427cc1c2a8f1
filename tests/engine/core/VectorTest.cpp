/*
 * Checks the results of Vector2 and Vector3 operations against values worked out by hand:
 * conversion, interpolation, angles, projection and limited steps. Each test builds its own
 * vectors, so no state passes between tests and their order does not matter. ExpectNear compares
 * component by component, so a failure shows which axis is off; other checks compare whole vectors
 * or a single number.
 */
#include "engine/core/MathTypes.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Vector3Test, ConvertsToAndFromVector2)
{
    Vector3 v3(1.0f, 2.0f, 3.0f);
    Vector2 v2 = Vector2(v3);
    EXPECT_EQ(v2, Vector2(1.0f, 2.0f));
    Vector3 back = v2;
    EXPECT_EQ(back, Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(v3.ToVector2(), v2);
}

TEST(Vector3Test, SlerpTurnsAlongGreatCircleAndChangesLengthLinearly)
{
    // The lengths 1 and 3 meet at 2 while the direction turns 45 of the 90 degrees, so the result
    // is the unit vector (s, 0, s) times 2.
    Vector3 halfway = Vector3::Slerp(Vector3::Right(), Vector3::Forward() * 3.0f, 0.5f);
    float s = std::sqrt(0.5f);
    ExpectNear(halfway, Vector3(s, 0.0f, s) * 2.0f);
    EXPECT_NEAR(Vector3::Angle(halfway, Vector3::Right()), 45.0f, 1e-3f);
    // t is clamped.
    ExpectNear(Vector3::Slerp(Vector3::Right(), Vector3::Up(), 2.0f), Vector3::Up());
    // Opposite directions still turn through 180 degrees with a valid length.
    Vector3 across = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(across.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::Right()), 0.0f, 1e-5f);
}

TEST(Vector2Test, StepsAnglesAndClamping)
{
    // The distance is 5, so a step of 2 covers 0.4 of the way: (3 * 0.4, 4 * 0.4) = (1.2, 1.6).
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(3, 4), 2.0f), Vector2(1.2f, 1.6f));
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(3, 4), 10.0f), Vector2(3, 4));
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    // A zero vector has no direction; the angle must come out as 0, not NaN.
    EXPECT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f);
    EXPECT_NEAR(Vector2::ClampMagnitude(Vector2(30, 40), 5.0f).Magnitude(), 5.0f, 1e-5f);
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::Up()), Vector2(1, 1));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(2, 2), -1.0f), Vector2(0, 0));
    Vector2 v(5, 6);
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_THROW(v[2], std::out_of_range);
    EXPECT_THROW(Vector3()[3], std::out_of_range);
}

TEST(Vector3Test, ProjectionsAndRotateTowards)
{
    ExpectNear(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 5, 0)), Vector3(0, 3, 0));
    ExpectNear(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::Up()), Vector3(2, 0, 4));
    EXPECT_EQ(Vector3::Project(Vector3(1, 1, 1), Vector3::Zero()), Vector3::Zero());
    ExpectNear(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);

    // Both limits bind here: 30 of the 90 degrees are turned, and the length grows from 1 towards
    // 2 by 0.5, giving 1.5.
    Vector3 turned = Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 2.0f, 30.0f, 0.5f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::Forward()), 30.0f, 1e-3f);
    EXPECT_NEAR(turned.Magnitude(), 1.5f, 1e-5f);
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 180.0f, 1.0f), Vector3::Right());
}
