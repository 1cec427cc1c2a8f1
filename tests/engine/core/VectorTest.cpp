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
