#include "engine/core/Quaternion.h"

namespace engine {
namespace {

// Rotation from an orthonormal basis given as the images of the x, y and z axes
// (columns of the rotation matrix).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward)
{
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// An angle in degrees wrapped into [0, 360), with values that round to 360 read as 0.
float WrapDegrees(float degrees)
{
    float r = Math::Repeat(degrees, 360.0f);
    return r >= 360.0f - 1e-4f ? 0.0f : r;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    float hx = xDegrees * Math::Deg2Rad * 0.5f;
    float hy = yDegrees * Math::Deg2Rad * 0.5f;
    float hz = zDegrees * Math::Deg2Rad * 0.5f;
    // The sine of a zero angle is that zero (its sign kept) and its cosine 1: most rotations
    // turn about one axis, and these skip the library calls for the other two.
    const auto sine = [](float half) { return half == 0.0f ? half : std::sin(half); };
    const auto cosine = [](float half) { return half == 0.0f ? 1.0f : std::cos(half); };
    Quaternion qx(sine(hx), 0.0f, 0.0f, cosine(hx));
    Quaternion qy(0.0f, sine(hy), 0.0f, cosine(hy));
    Quaternion qz(0.0f, 0.0f, sine(hz), cosine(hz));
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const
{
    Quaternion q = Normalized();
    // Entries of the rotation matrix R = Ry * Rx * Rz that the three angles come from.
    float r02 = 2.0f * (q.x * q.z + q.w * q.y);
    float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float r10 = 2.0f * (q.x * q.y + q.w * q.z);
    float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float r12 = 2.0f * (q.y * q.z - q.w * q.x);
    float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float r20 = 2.0f * (q.x * q.z - q.w * q.y);

    float sinX = Math::Clamp(-r12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) < 0.99999f) {
        ex = std::asin(sinX);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        ex = sinX > 0.0f ? Math::PI * 0.5f : -Math::PI * 0.5f;
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Math::Rad2Deg), WrapDegrees(ey * Math::Rad2Deg), WrapDegrees(ez * Math::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    Vector3 unit = axis.Normalized();
    if (unit.SqrMagnitude() == 0.0f) return Identity();
    float half = degrees * Math::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const
{
    Quaternion q = Normalized();
    float s = std::sqrt(Math::Max(0.0f, 1.0f - q.w * q.w));
    degrees = WrapDegrees(2.0f * std::acos(Math::Clamp(q.w, -1.0f, 1.0f)) * Math::Rad2Deg);
    axis = s > 1e-6f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::Right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 right = Vector3::Cross(up, f);
    if (right.SqrMagnitude() < 1e-10f) return FromToRotation(Vector3::Forward(), f);
    right.Normalize();
    Vector3 trueUp = Vector3::Cross(f, right);
    return FromBasis(right, trueUp, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Perpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};  // half a turn about any perpendicular
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    float n = Dot(q, q);
    if (n < 1e-20f) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    float d = Math::Min(Math::Abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Math::Rad2Deg;
}

namespace {

// The ends of a spherical interpolation: both normalised, b turned to the short way round
// (cosine: their dot product then).
struct ArcEnds {
    Quaternion a, b;
    float cosine;
};

ArcEnds EndsOf(Quaternion a, Quaternion b)
{
    // A rotation with zero x, y, z and w = 1 (Identity, where blends start) is its own
    // normalised self, to the bit.
    const bool unitW = a.x == 0.0f && a.y == 0.0f && a.z == 0.0f && a.w == 1.0f;
    ArcEnds ends{unitW ? a : a.Normalized(), b.Normalized(), 0.0f};
    ends.cosine = Quaternion::Dot(ends.a, ends.b);
    if (ends.cosine < 0.0f) {  // take the short way round
        ends.b = {-ends.b.x, -ends.b.y, -ends.b.z, -ends.b.w};
        ends.cosine = -ends.cosine;
    }
    return ends;
}

// Nearer than this the arc is replaced by a normalised lerp.
constexpr float kNearCosine = 0.9995f;

Quaternion Weighted(Quaternion a, Quaternion b, float wa, float wb)
{
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

// At t = +0 and t = 1 the weights of an arc that is not near are exactly 1 and 0
// (sin(angle) / sin(angle), and sin(+0) / sin(angle) with sin(angle) > 0 on such an arc).
bool AtArcEnd(float t)
{
    return t == 1.0f || (t == 0.0f && !std::signbit(t));
}

// The point at t of an arc that is not near; at its ends without the sines.
Quaternion PointOnArc(Quaternion a, Quaternion b, float t, float angle, float sinAngle)
{
    if (AtArcEnd(t)) return t == 1.0f ? Weighted(a, b, 0.0f, 1.0f) : Weighted(a, b, 1.0f, 0.0f);
    return Weighted(a, b, std::sin((1.0f - t) * angle) / sinAngle, std::sin(t * angle) / sinAngle);
}

}  // namespace

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    const ArcEnds ends = EndsOf(a, b);
    if (ends.cosine > kNearCosine) return LerpUnclamped(ends.a, ends.b, t);
    if (AtArcEnd(t)) return PointOnArc(ends.a, ends.b, t, 0.0f, 0.0f);  // no angle needed
    const float angle = std::acos(Math::Min(ends.cosine, 1.0f));
    return PointOnArc(ends.a, ends.b, t, angle, std::sin(angle));
}

SlerpArc::SlerpArc(Quaternion a, Quaternion b)
{
    const ArcEnds ends = EndsOf(a, b);
    _from = ends.a;
    _to = ends.b;
    _near = ends.cosine > kNearCosine;
    if (!_near) {
        _angle = std::acos(Math::Min(ends.cosine, 1.0f));
        _sinAngle = std::sin(_angle);
    }
}

Quaternion SlerpArc::At(float t) const
{
    return _near ? Quaternion::LerpUnclamped(_from, _to, t) : PointOnArc(_from, _to, t, _angle, _sinAngle);
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t)
{
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Math::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
