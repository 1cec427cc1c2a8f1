#pragma once
// Matrix4x4: a 4x4 float matrix for transforms and projections.
//
// Storage is column-major: element (row, col) is m[col * 4 + row], so m[12..14] hold the
// translation, and the array can go straight to APIs that take column-major matrices.
// Vectors are columns: `A * B` applies B first, and `M.MultiplyPoint(p)` computes M * p.
//
// Conventions (left-handed, matching the axes x right, y up, z forward):
//   - view space: the camera sits at the origin looking along +z, +y up, +x right;
//   - clip space (Perspective and Ortho): x and y in [-1, 1] with +y up, depth z in
//     [0, 1] with the near plane at 0 and the far plane at 1; clip w = view z.

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {0.0f};  // column-major; see the header comment

    // --- element access ---
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, Vector4 v)
    {
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }
    // The translation part (the image of the origin under an affine transform).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // --- constructors ---
    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity()
    {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static constexpr Matrix4x4 Translate(Vector3 t)
    {
        Matrix4x4 r = Identity();
        r.m[12] = t.x;
        r.m[13] = t.y;
        r.m[14] = t.z;
        return r;
    }
    static constexpr Matrix4x4 Scale(Vector3 s)
    {
        Matrix4x4 r;
        r.m[0] = s.x;
        r.m[5] = s.y;
        r.m[10] = s.z;
        r.m[15] = 1.0f;
        return r;
    }
    // The rotation matrix of q (q is normalised first).
    static Matrix4x4 Rotate(Quaternion q);
    // Translation * Rotation * Scale: scales, then rotates, then moves to pos.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    // Perspective projection (see the clip-space convention above). fovYDegrees is the
    // full vertical field of view, aspect is width / height, 0 < zNear < zFar.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Orthographic projection of the view-space box [left, right] x [bottom, top] x
    // [zNear, zFar] onto clip space (see the convention above).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The view matrix (world to view space) of a camera at `eye` looking at `target`
    // with the given up direction. Its inverse is TRS(eye, LookRotation(target - eye, up), One).
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::Up());

    // --- operations ---
    // The inverse; an all-zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    constexpr Matrix4x4 operator*(const Matrix4x4& o) const
    {
        Matrix4x4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
                r(row, col) = sum;
            }
        return r;
    }
    constexpr Vector4 operator*(Vector4 v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    // Transforms a point with the full matrix and divides by the resulting w (for
    // projections); the divide is skipped when w is 0.
    constexpr Vector3 MultiplyPoint(Vector3 p) const
    {
        Vector4 r = *this * Vector4(p, 1.0f);
        if (r.w == 0.0f || r.w == 1.0f) return r.ToVector3();
        return r.ToVector3() / r.w;
    }
    // Transforms a point by the affine part only (rotation, scale, translation): faster,
    // for matrices without projection.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const
    {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Transforms a direction (no translation).
    constexpr Vector3 MultiplyVector(Vector3 v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    // Exact element-wise equality.
    constexpr bool operator==(const Matrix4x4& o) const
    {
        for (int i = 0; i < 16; ++i)
            if (m[i] != o.m[i]) return false;
        return true;
    }
};

}  // namespace engine
