#pragma once
// Quaternion: a rotation. Angles at this API are in degrees; axes are x right, y up,
// z forward. `a * b` rotates by b first, then by a; `q * v` rotates the vector v.
//
// Euler(x, y, z) applies the z turn first, then x, then y, so
// Euler(0, 0, 90) * Right = Up, Euler(0, 90, 0) * Forward = Right and
// Euler(90, 0, 0) * Forward = Down. EulerAngles() reads the angles back in [0, 360).

#include "engine/core/Math.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <cmath>

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    // Raw components; normally use Euler, AngleAxis or LookRotation instead.
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by the Euler angles in degrees: z first, then x, then y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles in degrees, each in [0, 360), such that Euler(result) == *this.
    Vector3 EulerAngles() const;

    // Rotation by `degrees` about `axis` (need not be unit length; a zero axis gives Identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Reads back the angle in degrees ([0, 360)) and the unit axis of this rotation.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Rotation whose forward (z) axis points along `forward` and whose up (y) axis lies
    // towards `up`. A zero forward gives Identity; an up parallel to forward is replaced.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest rotation turning direction `from` into direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // The opposite rotation.
    static Quaternion Inverse(Quaternion q);

    // Composition: rotates by rhs first, then by this.
    constexpr Quaternion operator*(Quaternion r) const
    {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Quaternion& operator*=(Quaternion r) { return *this = *this * r; }
    // Rotates the vector v.
    constexpr Vector3 operator*(Vector3 v) const
    {
        Vector3 u(x, y, z);
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // True when both describe the same rotation (within about 0.2 degrees); q and -q are
    // the same rotation.
    bool operator==(const Quaternion& o) const { return Math::Abs(Dot(*this, o)) > 1.0f - 1e-6f; }

    // 4D dot product of the components.
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between the two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shortest arc; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Math::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component interpolation then normalisation (shortest arc); t is clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns `from` towards `to` by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // This rotation with unit length; a zero quaternion becomes Identity.
    Quaternion Normalized() const
    {
        const float n = std::sqrt(Dot(*this, *this));
        if (n < 1e-10f) return Identity();
        return {x / n, y / n, z / n, w / n};
    }
    void Normalize() { *this = Normalized(); }
    // The components as a 4-vector (x, y, z, w) and back, for component-wise smoothing.
    constexpr Vector4 ToVector4() const { return {x, y, z, w}; }
    static constexpr Quaternion FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
};

// One arc of spherical interpolation, with what does not depend on t worked out once:
// SlerpArc(a, b).At(t) is exactly Quaternion::SlerpUnclamped(a, b, t), for curves that
// interpolate between the same two keys again and again.
class SlerpArc {
public:
    SlerpArc() = default;
    SlerpArc(Quaternion a, Quaternion b);
    Quaternion At(float t) const;

private:
    Quaternion _from, _to;  // both of unit length, _to on the short way round from _from
    bool _near = false;  // so close that a normalised lerp stands in for the arc
    float _angle = 0, _sinAngle = 0;  // between them (only when not near)
};

}  // namespace engine
