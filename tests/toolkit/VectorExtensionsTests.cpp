// Per-component vector operations and the quaternion helpers.

#include "toolkit/QuaternionUtil.h"
#include "toolkit/VectorExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TeskWorks::Tools::Extensions {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using VE = VectorExtensions;

// Components are compared one by one, so q and -q fail here although they describe the same
// rotation.
void ExpectNear(Quaternion a, Quaternion b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

TEST(VectorExtensionsTest, CopiesAndInPlaceChanges)
{
    Vector3 v(1, 2, 3);
    EXPECT_EQ(VE::GetXY(v), Vector3(1, 2, 0));
    EXPECT_EQ(VE::GetXZ(v), Vector3(1, 0, 3));
    EXPECT_EQ(VE::GetYZ(v), Vector3(0, 2, 3));
    // The source z lands in the y slot of the two-component result.
    EXPECT_EQ(VE::xzVector2(v), Vector2(1, 3));

    // From here each call changes v in place, so every expected value builds on the one before.
    VE::SetX(v, 5);
    EXPECT_EQ(v, Vector3(5, 2, 3));
    VE::SetYZ(v, 0, 0);
    EXPECT_EQ(v, Vector3(5, 0, 0));
    // The empty x is skipped and z is not passed at all, so both keep their values and y alone
    // becomes 7.
    VE::Set(v, {}, 7);
    EXPECT_EQ(v, Vector3(5, 7, 0));
    VE::AddXZ(v, 1, -1);
    EXPECT_EQ(v, Vector3(6, 7, -1));
    VE::Add(v, {}, {}, 4);
    EXPECT_EQ(v, Vector3(6, 7, 3));

    Vector2 flat(1, 1);
    VE::Set(flat, {}, 4);
    // Leaving out y means no change to it: x goes from 1 to 3 and y stays at the 4 set above.
    VE::Add(flat, 2);
    EXPECT_EQ(flat, Vector2(3, 4));
}

TEST(VectorExtensionsTest, ClampWithMissingBounds)
{
    Vector3 v(7, 0, 0);
    // An empty lower bound means no limit on that side, so 7 is cut to 2 but -7 passes through
    // below.
    VE::ClampX(v, {}, 2.0f);
    EXPECT_EQ(v.x, 2);
    v.x = -7;
    VE::ClampX(v, {}, 2.0f);
    EXPECT_EQ(v.x, -7);

    Vector3 w(-5, 50, 0.5f);
    // Bounds come as a minimum and maximum pair per axis: -5 rises to 0, 50 drops to 10, and 0.5
    // is already in range.
    VE::Clamp(w, 0.0f, 1.0f, 0.0f, 10.0f, 0.0f, 1.0f);
    EXPECT_EQ(w, Vector3(0, 10, 0.5f));
    Vector2 u(3, -3);
    VE::Clamp(u, {}, 1.0f, -1.0f, {});
    EXPECT_EQ(u, Vector2(1, -1));
    // Inverted bounds: the lower one is tested first.
    EXPECT_EQ(VE::ClampComponent(5, 10.0f, 0.0f), 10);
}

TEST(QuaternionUtilTest, ShortestRotationAndDerivatives)
{
    Quaternion q = Quaternion::Euler(30, 45, 60);
    // Flipping all four signs gives the same rotation, so the shortest turn between the two must
    // be identity itself, not its negative.
    Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    ExpectNear(QuaternionUtil::ShortestRotation(q, negated), Quaternion::Identity());
    Quaternion r = Quaternion::Euler(0, 90, 0);
    // The result leads from the second argument to the first, and is applied on the left: turn * q
    // gives r.
    Quaternion turn = QuaternionUtil::ShortestRotation(r, q);
    EXPECT_TRUE(turn * q == r);

    Vector3 omega(0.5f, -1.0f, 2.0f);
    // Converting to a derivative and back at the same orientation must return the original angular
    // velocity.
    Vector3 back = QuaternionUtil::DerivToAngVel(q, QuaternionUtil::AngVelToDeriv(q, omega));
    EXPECT_NEAR(back.x, omega.x, 1e-5f);
    EXPECT_NEAR(back.y, omega.y, 1e-5f);
    EXPECT_NEAR(back.z, omega.z, 1e-5f);

    // Integrating a spin about z for a short time turns by about ω·t.
    Quaternion spun = Quaternion::Identity();
    // 100 steps of 0.01 at π/2 radians per unit of time add up to a quarter turn; the half-degree
    // tolerance absorbs the error of stepping.
    for (int i = 0; i < 100; ++i) {
        spun = QuaternionUtil::IntegrateRotation(spun, Vector3(0, 0, engine::Math::PI / 2), 0.01f);
    }
    EXPECT_NEAR(Quaternion::Angle(spun, Quaternion::Euler(0, 0, 90)), 0.0f, 0.5f);
    // A zero quaternion has no length to normalise by, so it must come back as zero; a NaN from
    // dividing would fail the comparison.
    ExpectNear(QuaternionUtil::IntegrateRotation(Quaternion(0, 0, 0, 0), Vector3(1, 1, 1), 1), Quaternion(0, 0, 0, 0));
    // Scaling covers w as well and does not renormalise the result.
    ExpectNear(QuaternionUtil::Multiply(Quaternion(1, 2, 3, 4), 0.5f), Quaternion(0.5f, 1, 1.5f, 2));
}

TEST(QuaternionUtilTest, SmoothingConvergesTheShortWay)
{
    Vector3 velocity;
    // From 350 to 10 the short way is 20 degrees up, not 340 down, so both the angle and the
    // velocity written back must increase.
    Vector3 angles = QuaternionUtil::SmoothDampEuler(Vector3(350, 0, 0), Vector3(10, 0, 0), velocity, 0.1f, 0.02f);
    EXPECT_GT(angles.x, 350.0f);  // moves upward through 360
    EXPECT_GT(velocity.x, 0.0f);

    Quaternion current = Quaternion::Identity();
    Quaternion target = Quaternion::Euler(0, 120, 0);
    // The derivative carries the motion from one call to the next, so it must live outside the
    // loop; zero means starting at rest.
    Quaternion deriv(0, 0, 0, 0);
    // 300 steps of 1/60 cover 5 time units, 25 times the smoothing time of 0.2, enough to settle
    // on the target.
    for (int i = 0; i < 300; ++i) {
        current = QuaternionUtil::SmoothDamp(current, target, deriv, 0.2f, 1.0f / 60);
    }
    EXPECT_TRUE(current == target);
    // Blending components can change a quaternion's length, so unit length is checked apart from
    // the orientation.
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(current, current)), 1.0f, 1e-5f);

    Vector3 eulerVelocity;
    Quaternion eased = Quaternion::Identity();
    for (int i = 0; i < 300; ++i) {
        // A yaw of 340 is the same orientation as -20, so the short way from identity is 20
        // degrees backwards. The velocity again persists between calls.
        eased =
            QuaternionUtil::SmoothDampQuaternion(eased, Quaternion::Euler(0, 340, 0), eulerVelocity, 0.2f, 1.0f / 60);
    }
    EXPECT_TRUE(eased == Quaternion::Euler(0, -20, 0));
}

}  // namespace
}  // namespace TeskWorks::Tools::Extensions
