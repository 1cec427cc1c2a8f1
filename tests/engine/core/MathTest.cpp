/*
 * Checks the scalar helpers with tables of cases, smooth damping by simulating frames, and Perlin
 * noise by sweeping a grid and comparing far apart cells. Damping keeps its state in a velocity
 * that the caller owns and passes back on each call, so those loops must carry both value and
 * velocity forward. The noise is a pure function of its coordinates.
 */
#include "engine/core/Math.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

TEST(MathTest, AngleAndRangeHelpersTable)
{
    enum class Fn { DeltaAngle, Repeat, InverseLerp, PingPong, LerpAngle, MoveTowardsAngle };
    struct Case {
        Fn fn;
        // The meaning of a, b and c depends on fn. Helpers with two arguments ignore c, which is
        // then 0.
        float a, b, c, expected;
    };
    const Case cases[] = {
        {Fn::DeltaAngle, 350, 10, 0, 20},
        {Fn::DeltaAngle, 10, 350, 0, -20},
        {Fn::DeltaAngle, 0, 180, 0, 180},
        {Fn::DeltaAngle, 0, 540, 0, 180},
        {Fn::DeltaAngle, -720, 30, 0, 30},
        {Fn::DeltaAngle, 90, 90, 0, 0},
        {Fn::Repeat, 7, 3, 0, 1},
        {Fn::Repeat, -1, 3, 0, 2},
        {Fn::Repeat, 6, 3, 0, 0},
        {Fn::Repeat, -1e-8f, 360, 0, 0},  // rounds to 360, which reads as 0
        {Fn::Repeat, 2.5f, 0, 0, 0},
        {Fn::InverseLerp, 10, 20, 15, 0.5f},
        {Fn::InverseLerp, 10, 20, 30, 1},
        {Fn::InverseLerp, 10, 20, 0, 0},
        {Fn::InverseLerp, 20, 10, 12.5f, 0.75f},
        {Fn::InverseLerp, 5, 5, 5, 0},
        {Fn::PingPong, 3, 2, 0, 1},
        {Fn::PingPong, 5, 2, 0, 1},
        {Fn::LerpAngle, 350, 10, 0.5f, 360},
        {Fn::MoveTowardsAngle, 350, 10, 5, 355},
        {Fn::MoveTowardsAngle, 350, 10, 50, 10},
    };
    for (const Case& c : cases) {
        float actual = 0;
        switch (c.fn) {
        case Fn::DeltaAngle:
            // The signed shortest turn, above -180 and up to 180: 350 to 10 is 20, and 0 to 540
            // leaves half a turn, given as 180 and not -180.
            actual = Math::DeltaAngle(c.a, c.b);
            break;
        case Fn::Repeat:
            // The result takes the sign of the length, not of the value: -1 over 3 gives 2, where
            // fmod would give -1. A length of 0 gives 0 instead of NaN.
            actual = Math::Repeat(c.a, c.b);
            break;
        case Fn::InverseLerp:
            // The ends may run downwards: (12.5 - 20) / (10 - 20) = 0.75. Values outside are
            // clamped, and equal ends give 0 instead of dividing by zero.
            actual = Math::InverseLerp(c.a, c.b, c.c);
            break;
        case Fn::PingPong:
            // Runs up to the length and back down: with length 2, 3 is one past the top and gives
            // 1, and 5 is one into the next round trip of 4 and also gives 1.
            actual = Math::PingPong(c.a, c.b);
            break;
        case Fn::LerpAngle:
            // The result is not wrapped: 350 plus half of the 20 degree turn is 360, not 0.
            actual = Math::LerpAngle(c.a, c.b, c.c);
            break;
        case Fn::MoveTowardsAngle:
            // A step of 5 gives 355. A step of 50 exceeds the 20 degrees left and returns the
            // target as given, 10 and not 370.
            actual = Math::MoveTowardsAngle(c.a, c.b, c.c);
            break;
        }
        EXPECT_NEAR(actual, c.expected, 1e-4f)
            << "case " << static_cast<int>(c.fn) << " (" << c.a << ", " << c.b << ", " << c.c << ")";
    }
}

TEST(MathTest, RoundingSignAndApproximately)
{
    // Ties go to the even neighbor, so 1.5 and 2.5 both give 2.
    const std::pair<float, int> rounds[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},
                                            {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (auto [value, expected] : rounds) EXPECT_EQ(Math::RoundToInt(value), expected) << value;
    // Rounds towards minus infinity, where a plain cast to int would give 0.
    EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Math::CeilToInt(1e20f), INT_MAX);  // saturates instead of overflowing
    // Zero counts as positive, so code multiplying by the sign does not lose its value at 0.
    EXPECT_EQ(Math::Sign(0.0f), 1.0f);
    EXPECT_EQ(Math::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Math::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Math::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Math::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);

    EXPECT_TRUE(Math::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Math::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Math::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Math::Approximately(1e6f, 1e6f + 0.5f));  // relative tolerance
    EXPECT_FALSE(Math::Approximately(0.0f, 1e-30f));  // absolute floor is tiny
    // Together with the line above, this places the tolerance near zero between 1e-30 and four
    // times Epsilon.
    EXPECT_TRUE(Math::Approximately(0.0f, Math::Epsilon * 4.0f));
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot)
{
    // The last frame time is longer than the smooth time of 0.3, the case where a simple
    // integration step would shoot past the target.
    for (float dt : {1.0f / 60.0f, 0.1f, 0.5f}) {
        float value = 0, velocity = 0;
        for (int i = 0; i < 2000 && value != 10.0f; ++i) {
            value = Math::SmoothDamp(value, 10.0f, velocity, 0.3f, Math::Infinity, dt);
            ASSERT_LE(value, 10.0f) << "dt " << dt;
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f) << "dt " << dt;
    }
    // Reaches most of the way in about the smooth time.
    float value = 0, velocity = 0;
    // Sixty steps of 1/60 make one second, four times the smooth time of 0.25.
    for (int i = 0; i < 60; ++i) value = Math::SmoothDamp(value, 1.0f, velocity, 0.25f, 1.0f / 60.0f);
    EXPECT_GT(value, 0.95f);
    // A zero frame time changes nothing.
    EXPECT_EQ(Math::SmoothDamp(3.0f, 5.0f, velocity, 0.25f, 0.0f), 3.0f);
}

TEST(MathTest, SmoothDampRespectsMaxSpeed)
{
    const float dt = 1.0f / 60.0f, maxSpeed = 2.0f;
    float value = 0, velocity = 0;
    for (int i = 0; i < 120; ++i) {
        float next = Math::SmoothDamp(value, 100.0f, velocity, 0.5f, maxSpeed, dt);
        // The speed is measured from the distance really moved. The extra 0.1 percent allows for
        // float rounding in the subtraction and division.
        EXPECT_LE((next - value) / dt, maxSpeed * 1.001f);
        value = next;
    }
    // 120 steps last 2 seconds, so full speed would cover 4 units. The limit of 3 leaves room for
    // the start from rest.
    EXPECT_GT(value, 3.0f);  // still moving at close to full speed

    Vector3 pos, vel;
    Vector3 target(100, -50, 20);
    for (int i = 0; i < 120; ++i) {
        Vector3 next = Vector3::SmoothDamp(pos, target, vel, 0.5f, maxSpeed, dt);
        // The limit holds for the length of the movement. Limiting each axis by itself would allow
        // up to 2 * sqrt(3), about 3.46.
        EXPECT_LE(Vector3::Distance(next, pos) / dt, maxSpeed * 1.001f);
        pos = next;
    }
    Vector2 p2, v2;
    for (int i = 0; i < 600; ++i) {
        p2 = Vector2::SmoothDamp(p2, Vector2(1, 1), v2, 0.2f, dt);
        ASSERT_LE(p2.x, 1.0f);
    }
    EXPECT_NEAR(p2.x, 1.0f, 1e-3f);
}

TEST(MathTest, PerlinNoiseStaysInRangeAndIsContinuous)
{
    float lowest = 1, highest = 0;
    // The grid runs over both signs, with x from -27.4 to 27.4, in steps of a fraction of a cell,
    // so it samples inside cells as well as across their borders.
    for (int i = -200; i <= 200; ++i)
        for (int j = -200; j <= 200; ++j) {
            float x = i * 0.137f, y = j * 0.071f;
            float n = Math::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            // Small steps give small changes (the gradient is bounded).
            ASSERT_NEAR(Math::PerlinNoise(x + 1e-3f, y), n, 1e-2f);
            // A change of 0.01 over a step of 0.001 allows a slope of about 10, but a jump at a
            // cell border would fail.
            ASSERT_NEAR(Math::PerlinNoise(x, y + 1e-3f), n, 1e-2f);
        }
    // Without these two limits, noise that hardly leaves 0.5 would pass the range checks.
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    EXPECT_EQ(Math::PerlinNoise(3.3f, 7.7f), Math::PerlinNoise(3.3f, 7.7f));
    EXPECT_NEAR(Math::PerlinNoise(4.0f, 9.0f), 0.5f, 1e-6f);  // zero on lattice points
    float huge = Math::PerlinNoise(3e9f, -1e20f);
    // These coordinates do not fit an int. Both comparisons are false for NaN, so that is refused
    // too.
    EXPECT_TRUE(huge >= 0.0f && huge <= 1.0f);
}

TEST(MathTest, PerlinNoiseRepeatsEvery256Cells)
{
    // Cells wrap the same way below zero and near and past the range of int (floats from
    // 2^31 up are whole multiples of 256).
    const struct {
        float x, same;
    } cases[] = {{-0.5f - 768.0f, -0.5f},  {-1.25f, 254.75f},
                 {300.75f, 44.75f},        {2147483520.0f, 128.0f},
                 {-2147483520.0f, 128.0f}, {2147483648.0f + 1280.0f, 0.0f},
                 {-2147483648.0f, 0.0f},   {-2147483648.0f - 2560.0f, 0.0f}};
    // Each pair differs by a multiple of 256: 300.75 - 256 = 44.75, and 2147483520 is 2^31 - 128,
    // which leaves 128.
    for (const auto& c : cases) {
        for (const float y : {0.3f, -7.6f}) {
            // Exact equality is fair because both coordinates of a pair have exactly the same
            // fraction. The second check swaps the arguments to cover wrapping on the other axis.
            EXPECT_EQ(Math::PerlinNoise(c.x, y), Math::PerlinNoise(c.same, y)) << c.x << ", " << y;
            EXPECT_EQ(Math::PerlinNoise(y, c.x), Math::PerlinNoise(y, c.same)) << y << ", " << c.x;
        }
    }
}
