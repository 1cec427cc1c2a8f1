/*
 * Checks matrix inverses, the order of combined transforms, and the projection and view matrices,
 * mostly by moving points whose results are easy to work out by hand. The two helpers compare
 * element by element within a tolerance, since trigonometry and inversion leave rounding errors.
 * The expected values also fix the conventions that callers rely on: column-major storage, +z
 * forward and a depth range of 0 to 1.
 */
#include "engine/core/Matrix4x4.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectIdentity(const Matrix4x4& m, float tolerance)
{
    Matrix4x4 identity = Matrix4x4::Identity();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], identity.m[i], tolerance) << "element " << i;
}

}  // namespace

TEST(Matrix4x4Test, InverseRoundTrips)
{
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS(Vector3(1, -2, 3), Quaternion::Euler(10, 20, 30), Vector3(2, 0.5f, 3)),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
        Matrix4x4::LookAt(Vector3(5, 5, -5), Vector3::Zero()),
    };
    for (const Matrix4x4& m : matrices) {
        // Multiplied from both sides, so that an error which cancels in one order still shows in
        // the other.
        ExpectIdentity(m * m.Inverse(), 1e-4f);
        ExpectIdentity(m.Inverse() * m, 1e-4f);
    }
    Matrix4x4 singular = Matrix4x4::Scale(Vector3(1, 0, 1));
    // A zero scale on y makes the determinant 0. The zero matrix is the agreed answer then, not
    // infinities or NaN.
    EXPECT_EQ(singular.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates)
{
    Matrix4x4 m = Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    // Forward (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0) and moves to (12, 0, 0).
    ExpectNear(m.MultiplyPoint3x4(Vector3::Forward()), Vector3(12, 0, 0));
    ExpectNear(m.MultiplyPoint(Vector3::Forward()), Vector3(12, 0, 0));
    // A direction is scaled and turned but not moved, so the 10 does not appear.
    ExpectNear(m.MultiplyVector(Vector3::Forward()), Vector3(2, 0, 0));
    ExpectNear(m.GetPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(m(0, 3), 10.0f);  // column-major: translation in the last column
    // Row 0, column 3 is stored at 0 + 3 * 4 = 12.
    EXPECT_EQ(m.m[12], 10.0f);
    ExpectNear(m.Transpose().Transpose().MultiplyPoint(Vector3(1, 2, 3)), m.MultiplyPoint(Vector3(1, 2, 3)));
}

TEST(Matrix4x4Test, ProjectionsMapNearToZeroAndFarToOne)
{
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1, 100);
    ExpectNear(p.MultiplyPoint(Vector3(0, 0, 1)), Vector3(0, 0, 0));
    ExpectNear(p.MultiplyPoint(Vector3(0, 0, 100)), Vector3(0, 0, 1));
    // 90 degree vertical field: the top edge at y = z; the aspect halves x.
    ExpectNear(p.MultiplyPoint(Vector3(10, 5, 5)), Vector3(1, 1, p.MultiplyPoint(Vector3(0, 0, 5)).z));

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0, 10);
    // Half the width is 4 and half the height is 2, so this corner lands on 1 and -1, and depth 0
    // is the near plane.
    ExpectNear(o.MultiplyPoint(Vector3(4, -2, 0)), Vector3(1, -1, 0));
    ExpectNear(o.MultiplyPoint(Vector3(-4, 2, 10)), Vector3(-1, 1, 1));

    // The view matrix puts the target straight ahead on +z.
    Matrix4x4 view = Matrix4x4::LookAt(Vector3(0, 0, -10), Vector3(0, 0, 5));
    // The camera stands at z = -10, so the target is 5 + 10 = 15 ahead. A view looking down -z
    // would give -15.
    ExpectNear(view.MultiplyPoint(Vector3(0, 0, 5)), Vector3(0, 0, 15));
    ExpectNear(view.MultiplyPoint(Vector3(1, 0, -10)), Vector3(1, 0, 0));
}
