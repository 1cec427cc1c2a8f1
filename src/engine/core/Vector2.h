#pragma once
// Vector2: a 2D vector or point of floats (x right, y up).
//
// A plain value type: copy freely. Equality is exact; use Math::Approximately or
// Distance for tolerant comparisons. Converts to and from Vector3 (this header also
// brings in Vector3, so both conversions are always available together).

#include "engine/core/Math.h"
#include "engine/core/VectorSmoothing.h"

#include <stdexcept>
#include <string>

namespace engine {

struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z. Explicit: Vector2(v3) or static_cast<Vector2>(v3).
    constexpr explicit Vector2(const Vector3& v);

    // --- constants ---
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // --- component access: 0 is x, 1 is y; any other index throws std::out_of_range ---
    float& operator[](int index)
    {
        if (index == 0) return x;
        if (index == 1) return y;
        throw std::out_of_range("Vector2 index must be 0 or 1, got " + std::to_string(index));
    }
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    // --- length ---
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // This vector with length 1; a zero (or nearly zero) vector stays zero.
    Vector2 Normalized() const
    {
        float m = Magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Zero();
    }
    // Scales this vector to length 1 in place (zero stays zero).
    void Normalize() { *this = Normalized(); }

    // --- arithmetic ---
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact component-wise equality.
    constexpr bool operator==(const Vector2& o) const = default;

    // --- static helpers ---
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Math::Min(a.x, b.x), Math::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Math::Max(a.x, b.x), Math::Max(a.y, b.y)}; }
    // Linear interpolation; t is clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Moves current towards target by at most maxDistanceDelta, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
    {
        Vector2 delta = target - current;
        float sqr = delta.SqrMagnitude();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }
    // Unsigned angle between the two directions in degrees, in [0, 180]; 0 if either is zero.
    static float Angle(Vector2 from, Vector2 to)
    {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        float cosine = Math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Math::Rad2Deg;
    }
    // Angle from `from` to `to` in degrees, positive counter-clockwise, in [-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        float sign = Math::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    // The vector shortened to at most maxLength (direction kept).
    static Vector2 ClampMagnitude(Vector2 v, float maxLength)
    {
        float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Reflects direction off the surface with the given (unit) normal.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal)
    {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // Critically damped smoothing towards target (see Math::SmoothDamp). `velocity` is the
    // caller's state; the step never exceeds maxSpeed and never passes the target.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime)
    {
        return detail::SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    // SmoothDamp without a speed limit.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime)
    {
        return SmoothDamp(current, target, velocity, smoothTime, Math::Infinity, deltaTime);
    }
};

}  // namespace engine

// Vector3 completes the Vector2 <-> Vector3 conversions.
#include "engine/core/Vector3.h"
