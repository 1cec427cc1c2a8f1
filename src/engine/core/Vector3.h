#pragma once
// Vector3: a 3D vector or point of floats. Axes: x right, y up, z forward (away from
// the camera); angles in degrees.
//
// A plain value type: copy freely. Equality is exact; use Distance or
// Math::Approximately for tolerant comparisons. A Vector2 converts implicitly (z = 0).

#include "engine/core/Math.h"
#include "engine/core/Vector2.h"
#include "engine/core/VectorSmoothing.h"

#include <stdexcept>
#include <string>

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // From a 2D vector, z = 0 (implicit, as a point in the xy plane).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // The x and y components (drops z).
    constexpr Vector2 ToVector2() const { return {x, y}; }

    // --- constants ---
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // --- component access: 0 x, 1 y, 2 z; any other index throws std::out_of_range ---
    float& operator[](int index)
    {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        throw std::out_of_range("Vector3 index must be 0, 1 or 2, got " + std::to_string(index));
    }
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    // --- length ---
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // This vector with length 1; a zero (or nearly zero) vector stays zero.
    Vector3 Normalized() const
    {
        float m = Magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Zero();
    }
    // Scales this vector to length 1 in place (zero stays zero).
    void Normalize() { *this = Normalized(); }

    // --- arithmetic ---
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact component-wise equality.
    constexpr bool operator==(const Vector3& o) const = default;

    // --- static helpers ---
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross product; with these axes Cross(Up, Forward) = Right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b)
    {
        return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z)};
    }
    // Linear interpolation; t is clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves current towards target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
    {
        Vector3 delta = target - current;
        float sqr = delta.SqrMagnitude();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }
    // Unsigned angle between the two directions in degrees, in [0, 180]; 0 if either is zero.
    static float Angle(Vector3 from, Vector3 to)
    {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        float cosine = Math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Math::Rad2Deg;
    }
    // Angle from `from` to `to` in degrees, signed by the turn's sense about `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
    {
        return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
    }
    // The vector shortened to at most maxLength (direction kept).
    static Vector3 ClampMagnitude(Vector3 v, float maxLength)
    {
        float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    // Some unit vector perpendicular to v (zero for a zero v).
    static Vector3 Perpendicular(Vector3 v)
    {
        Vector3 other = std::fabs(v.x) < 0.9f * v.Magnitude() ? Right() : Up();
        return Cross(v, other).Normalized();
    }
    // Reflects direction off the surface with the given (unit) normal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal)
    {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // The part of v along onNormal (zero when onNormal is zero).
    static Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        float sqr = onNormal.SqrMagnitude();
        if (sqr < 1e-15f) return Zero();
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    // The part of v lying in the plane with the given normal.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

    // Spherical interpolation: turns the direction from a to b along the great circle
    // and changes the length linearly; t is clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Math::Clamp01(t)); }
    // Slerp with t not clamped (keeps turning past b).
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    // Turns current towards target by at most maxDegreesDelta and changes its length by
    // at most maxMagnitudeDelta; never passes the target.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegreesDelta, float maxMagnitudeDelta);

    // Critically damped smoothing towards target (see Math::SmoothDamp). `velocity` is the
    // caller's state; the step never exceeds maxSpeed and never passes the target.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime)
    {
        return detail::SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    // SmoothDamp without a speed limit.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime)
    {
        return SmoothDamp(current, target, velocity, smoothTime, Math::Infinity, deltaTime);
    }
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

namespace detail {
// Turns the unit vector `from` by `radians` about the unit `axis` (Rodrigues).
inline Vector3 RotateAboutAxis(Vector3 from, Vector3 axis, float radians)
{
    float c = std::cos(radians);
    float s = std::sin(radians);
    return from * c + Vector3::Cross(axis, from) * s + axis * (Vector3::Dot(axis, from) * (1.0f - c));
}
}  // namespace detail

inline Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t)
{
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float length = lengthA + (lengthB - lengthA) * t;
    float cosine = Math::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    if (angle < 1e-5f) return LerpUnclamped(dirA, dirB, t).Normalized() * length;
    Vector3 axis = Cross(dirA, dirB);
    // Opposite directions: every great circle fits; pick one through a perpendicular.
    axis = axis.SqrMagnitude() > 1e-12f ? axis.Normalized() : Perpendicular(dirA);
    return detail::RotateAboutAxis(dirA, axis, angle * t) * length;
}

inline Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxDegreesDelta, float maxMagnitudeDelta)
{
    float lengthA = current.Magnitude();
    float lengthB = target.Magnitude();
    if (lengthA < 1e-6f || lengthB < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dirA = current / lengthA;
    Vector3 dirB = target / lengthB;
    float length = Math::MoveTowards(lengthA, lengthB, maxMagnitudeDelta);
    float angle = std::acos(Math::Clamp(Dot(dirA, dirB), -1.0f, 1.0f));
    float step = Math::Min(angle, maxDegreesDelta * Math::Deg2Rad);
    if (angle < 1e-6f || step >= angle) return dirB * length;
    Vector3 axis = Cross(dirA, dirB);
    axis = axis.SqrMagnitude() > 1e-12f ? axis.Normalized() : Perpendicular(dirA);
    return detail::RotateAboutAxis(dirA, axis, step) * length;
}

}  // namespace engine
