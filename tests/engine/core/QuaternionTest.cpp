/*
 * Checks rotations in two ways. The ordinary tests look at where a rotation sends vectors and
 * allow a small tolerance. The bit tests compare interpolation and Euler conversion with the full
 * formulas written out here, and demand identical floats, down to the sign of zero. Any change to
 * the engine's order of operations can therefore break the second kind while the first still
 * passes.
 */
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    // The other two components are printed as well, since a wrong rotation is easier to recognize
    // from the whole vector.
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "y " << actual.y << " z " << actual.z;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "x " << actual.x << " z " << actual.z;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "x " << actual.x << " y " << actual.y;
}

// Two rotations are the same when they move every axis to the same place.
void ExpectSameRotation(Quaternion a, Quaternion b)
{
    // Comparing components would be wrong here, because q and -q are the same rotation.
    ExpectNear(a * Vector3::Right(), b * Vector3::Right(), 1e-4f);
    ExpectNear(a * Vector3::Up(), b * Vector3::Up(), 1e-4f);
    ExpectNear(a * Vector3::Forward(), b * Vector3::Forward(), 1e-4f);
}

}  // namespace

// The order shows in the last case: x takes Up to Forward, then y takes Forward to Right. With y
// first, Up would stay put and x would leave it at Forward.
TEST(QuaternionTest, EulerAppliesZThenXThenY)
{
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        // Order: z (Right -> Up), then x (Up -> Forward), then y (Forward -> Right).
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360)
{
    // Every x lies within 90 degrees of level once wrapped (280 is -80), so the same three angles
    // can be read back. An x of 100 would come back as 80 with y and z turned by 180.
    const Vector3 angles[] = {{0, 0, 0},    {10, 20, 30},    {350, 200, 100}, {45, 315, 270},
                              {80, 359, 1}, {-10, -20, -30}, {280, 90, 180},  {0, 720.5f, -360}};
    for (Vector3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        Quaternion q = Quaternion::Euler(a);
        Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // Compared as a turn, so -10 matches 350 and 720.5 matches 0.5.
            EXPECT_NEAR(Math::DeltaAngle(back[i], a[i]), 0.0f, 1e-2f) << "axis " << i;
        }
        ExpectSameRotation(Quaternion::Euler(back), q);
    }
    // Straight up or down the y and z turns share an axis; the rotation still survives.
    for (Vector3 a : {Vector3(90, 30, 20), Vector3(270, 10, 50)}) {
        Quaternion q = Quaternion::Euler(a);
        Vector3 back = q.EulerAngles();
        // Only the range and the rotation are checked, as many pairs of y and z describe the same
        // turn in this position.
        EXPECT_TRUE(back.x >= 0.0f && back.x < 360.0f && back.y >= 0.0f && back.y < 360.0f);
        ExpectSameRotation(Quaternion::Euler(back), q);
    }
}

TEST(QuaternionTest, SlerpHalfwayTurnsHalfTheAngleAndClampsT)
{
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    Quaternion half = Quaternion::Slerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(a, half), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(half, b), 45.0f, 1e-3f);
    // A t of 3 is held at 1 and ends on b instead of turning on to 270 degrees.
    ExpectSameRotation(Quaternion::Slerp(a, b, 3.0f), b);
    // The short way round: from 350 to 10 degrees passes through 0.
    Quaternion mid = Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f);
    // The half angles are 175 and 5 degrees, so the dot product is about -0.98. Without flipping
    // one sign, the halfway point would lie on the far side, at 180 degrees.
    ExpectSameRotation(mid, Quaternion::Identity());
}

namespace {

// Spherical interpolation written out in full, every weight from its sines: the shortcuts
// and the arcs worked out once must give exactly these bits, or replays drift apart.
Quaternion FullSlerp(Quaternion a, Quaternion b, float t)
{
    // Unit length makes the dot product below the cosine of the angle between the two.
    a = a.Normalized();
    b = b.Normalized();
    float cosine = Quaternion::Dot(a, b);
    // Negating all four components keeps the rotation but brings b onto the same half of the
    // sphere, which gives the shorter way round.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // Close together, the sine used as divisor nears 0 and the weights lose precision. The limit
    // corresponds to rotations about 3.6 degrees apart, so the case from 10 to 10.5 degrees comes
    // this way.
    if (cosine > 0.9995f) return Quaternion::LerpUnclamped(a, b, t);
    const float angle = std::acos(Math::Min(cosine, 1.0f));
    const float sinAngle = std::sin(angle);
    // The weights follow the arc and need not add up to 1: halfway along 60 degrees, each is 0.5 /
    // 0.866, about 0.577.
    const float wa = std::sin((1.0f - t) * angle) / sinAngle;
    const float wb = std::sin(t * angle) / sinAngle;
    // Regrouping these products and sums could change the last bit, so the order is part of what
    // is tested.
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

// Compares memory because == on floats treats 0.0 and -0.0 as equal.
bool SameBits(Quaternion a, Quaternion b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(QuaternionTest, SlerpShortcutsAndPrecomputedArcsGiveTheFullFormulasBits)
{
    struct Case {
        const char* what;
        Quaternion a, b;
    };
    const Case cases[] = {
        {"from identity", Quaternion::Identity(), Quaternion::Euler(10, 35, -20)},
        {"between two turns", Quaternion::Euler(0, 0, 30), Quaternion::Euler(5, 0, 95)},
        {"the long way round is turned back", Quaternion::Euler(0, 170, 0), Quaternion::Euler(0, -170, 0)},
        {"opposite signs of one rotation", Quaternion::Euler(20, 0, 0), Quaternion(-0.0f, -0.0f, 0.2f, -0.98f)},
        {"nearly the same (lerped)", Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 10.5f)},
        {"not of unit length", Quaternion(0, 0, 0.7f, 2.0f), Quaternion(0.3f, 0, 0, -0.5f)},
        {"zero components", Quaternion(0, 0, 0, 1), Quaternion(-0.0f, 0, -0.6f, 0.8f)},
        {"signed zeros that a zero weight keeps", Quaternion(-0.0f, -0.0f, 0.6f, 0.8f),
         Quaternion(0.5f, 0.3f, 0.1f, 0.8f)},
    };
    for (const Case& c : cases) {
        // One arc serves every t below, so evaluating it must leave it unchanged.
        const SlerpArc arc(c.a, c.b);
        // The ends 0, -0 and 1 tempt a shortcut to return an input unchanged, and 1e-7 and 0.999
        // lie just beside them. In the last case, x is -0: at t = 0 the formula adds +0 and gives
        // +0, while at t = -0 it adds -0 and keeps -0.
        for (const float t : {0.0f, -0.0f, 1.0f, 0.25f, 0.5f, 0.999f, 1e-7f}) {
            const Quaternion full = FullSlerp(c.a, c.b, t);
            EXPECT_TRUE(SameBits(Quaternion::SlerpUnclamped(c.a, c.b, t), full)) << c.what << " at t " << t;
            EXPECT_TRUE(SameBits(arc.At(t), full)) << c.what << ", precomputed, at t " << t;
        }
    }
}

TEST(QuaternionTest, EulerOfZeroAnglesGivesTheFullFormulasBits)
{
    // Euler skips the sine and cosine of zero angles: the result must keep every bit,
    // signed zeros included, of the rotation built from the library calls.
    const auto full = [](float x, float y, float z) {
        const float hx = x * Math::Deg2Rad * 0.5f, hy = y * Math::Deg2Rad * 0.5f, hz = z * Math::Deg2Rad * 0.5f;
        // The rightmost factor acts first, which gives the order z, x, y. Each factor turns about
        // one axis by half angles in radians.
        return Quaternion(0.0f, std::sin(hy), 0.0f, std::cos(hy)) * Quaternion(std::sin(hx), 0.0f, 0.0f, std::cos(hx)) *
               Quaternion(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    };
    // The sine of -0 is -0, so a shortcut that writes plain 0 for every zero angle could differ in
    // a sign.
    const float angles[][3] = {{0, 0, 30}, {-0.0f, 0, 30}, {0, -0.0f, -200}, {-0.0f, -0.0f, -0.0f},
                               {45, 0, 0}, {0, 90, -0.0f}, {10, 35, -20},    {0, 0, 0}};
    for (const auto& a : angles) {
        EXPECT_TRUE(SameBits(Quaternion::Euler(a[0], a[1], a[2]), full(a[0], a[1], a[2])))
            << a[0] << ", " << a[1] << ", " << a[2];
    }
}

TEST(QuaternionTest, RotateTowardsStepsWithoutPassingTarget)
{
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::Euler(0, 0, 100);
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30.0f)), 30.0f, 1e-3f);
    // 500 exceeds the 100 degrees between the two, so the step must end on the target.
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 500.0f), to);
}

TEST(QuaternionTest, LookRotationAndFromToRotationPointForward)
{
    Quaternion look = Quaternion::LookRotation(Vector3(1, 0, 1));
    float s = std::sqrt(0.5f);
    ExpectNear(look * Vector3::Forward(), Vector3(s, 0, s));
    // Up stays up because the direction is level; only the heading changes.
    ExpectNear(look * Vector3::Up(), Vector3::Up());
    // Forward parallel to up: still a valid rotation aiming forward along it.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    // A zero vector has no direction, so the answer is no rotation instead of NaN.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());

    // Back is the hard case: it is opposite to Forward, their cross product is zero and gives no
    // axis. Forward needs no turn at all, and (1, 2, -3) is not of unit length.
    const Vector3 targets[] = {Vector3::Up(), Vector3(1, 2, -3), Vector3::Back(), Vector3::Forward()};
    for (Vector3 target : targets)
        ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), target) * Vector3::Forward(), target.Normalized());
}

TEST(QuaternionTest, InverseUndoesAndAngleAxisMatchesEuler)
{
    Quaternion q = Quaternion::Euler(30, 60, 90);
    Vector3 v(1, 2, 3);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v, 1e-4f);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::Identity());
    ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0));
    float degrees = 0;
    Vector3 axis;
    // The axis has length 2 on the way in, yet must come back with length 1 and leave the angle
    // unchanged.
    Quaternion::AngleAxis(40, Vector3(0, 0, 2)).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 40.0f, 1e-3f);
    ExpectNear(axis, Vector3::Forward());
}
