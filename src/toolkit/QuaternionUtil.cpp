/*
 * Converts between angular velocities and quaternion derivatives, integrates rotations and smooths
 * them towards a target. One smoothing family works on the four quaternion components, the other
 * goes through Euler angles and back. Both keep their velocity in a variable of the caller, which
 * must be passed again on the next call for the motion to stay continuous. The forms without a
 * time step forward to the explicit ones with the frame time.
 */
#include "toolkit/QuaternionUtil.h"

#include "engine/core/Math.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace TeskWorks::Tools::Extensions {
namespace {

using engine::Math;
using engine::Quaternion;
using engine::Vector3;

// Normalised as a 4-vector: zero unless the length is above 1e-5.
Quaternion Normalized4(Quaternion q)
{
    float length = std::sqrt(Quaternion::Dot(q, q));
    if (length <= 1e-5f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// The difference target − current wrapped to the short way round, in (−180, 180].
float ShortDifference(float current, float target)
{
    // Going from 350 to 10 gives −340, which wraps to 20. Going from 10 to 350 gives 340, which
    // becomes −20 below.
    float difference = Math::Repeat(target - current, 360.0f);
    return difference > 180.0f ? difference - 360.0f : difference;
}

}  // namespace

Quaternion QuaternionUtil::ShortestRotation(Quaternion to, Quaternion from)
{
    if (Quaternion::Dot(to, from) < 0.0f) {
        // A quaternion and its negation are the same rotation, but with opposite signs the product
        // would describe the long way round, over 180 degrees.
        from = Multiply(from, -1.0f);
    }
    return to * Quaternion::Inverse(from);
}

Quaternion QuaternionUtil::AngVelToDeriv(Quaternion current, Vector3 angVel)
{
    Quaternion spin(angVel.x, angVel.y, angVel.z, 0.0f);
    // With the spin on the left, angVel is measured in the outer frame and not in the rotated one.
    // DerivToAngVel relies on this order.
    return Multiply(spin * current, 0.5f);
}

Vector3 QuaternionUtil::DerivToAngVel(Quaternion current, Quaternion deriv)
{
    // Undoes AngVelToDeriv: the factors 2 and 0.5 cancel and current meets its inverse, which
    // leaves (ω, 0).
    Quaternion product = Multiply(deriv, 2.0f) * Quaternion::Inverse(current);
    return {product.x, product.y, product.z};
}

Quaternion QuaternionUtil::IntegrateRotation(Quaternion rotation, Vector3 angularVelocity, float deltaTime)
{
    Quaternion deriv = AngVelToDeriv(rotation, angularVelocity);
    Quaternion stepped(rotation.x + deriv.x * deltaTime, rotation.y + deriv.y * deltaTime,
                       rotation.z + deriv.z * deltaTime, rotation.w + deriv.w * deltaTime);
    // The straight step lengthens the quaternion, so it is scaled back. From identity, 2 rad/s
    // about y for 0.1 s gives (0, 0.1, 0, 1), then about (0, 0.0995, 0, 0.995): a turn of 0.1993
    // rad, slightly short of the exact 0.2.
    return Normalized4(stepped);
}

Quaternion QuaternionUtil::SmoothDamp(Quaternion rot, Quaternion target, Quaternion& deriv, float time)
{
    return SmoothDamp(rot, target, deriv, time, engine::Time::DeltaTime());
}

Quaternion QuaternionUtil::SmoothDamp(Quaternion rot, Quaternion target, Quaternion& deriv, float time, float deltaTime)
{
    float sign = Quaternion::Dot(rot, target) > 0.0f ? 1.0f : -1.0f;
    Quaternion goal = Multiply(target, sign);
    Quaternion result(Math::SmoothDamp(rot.x, goal.x, deriv.x, time, deltaTime),
                      Math::SmoothDamp(rot.y, goal.y, deriv.y, time, deltaTime),
                      Math::SmoothDamp(rot.z, goal.z, deriv.z, time, deltaTime),
                      Math::SmoothDamp(rot.w, goal.w, deriv.w, time, deltaTime));
    result = Normalized4(result);
    if (deltaTime > 0.0f) {
        // Normalising moved the result, so the velocities left by the component smoothing no
        // longer match it. They are replaced by the change really made per second; a zero time
        // step skips this to avoid dividing by zero.
        deriv = Quaternion((result.x - rot.x) / deltaTime, (result.y - rot.y) / deltaTime,
                           (result.z - rot.z) / deltaTime, (result.w - rot.w) / deltaTime);
    }
    return result;
}

Quaternion QuaternionUtil::SmoothDampQuaternion(Quaternion current, Quaternion target, Vector3& currentVelocity,
                                                float smoothTime)
{
    return SmoothDampQuaternion(current, target, currentVelocity, smoothTime, engine::Time::DeltaTime());
}

Quaternion QuaternionUtil::SmoothDampQuaternion(Quaternion current, Quaternion target, Vector3& currentVelocity,
                                                float smoothTime, float deltaTime)
{
    Vector3 angles =
        SmoothDampEuler(current.EulerAngles(), target.EulerAngles(), currentVelocity, smoothTime, deltaTime);
    return Quaternion::Euler(angles);
}

Vector3 QuaternionUtil::SmoothDampEuler(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime)
{
    return SmoothDampEuler(current, target, currentVelocity, smoothTime, engine::Time::DeltaTime());
}

Vector3 QuaternionUtil::SmoothDampEuler(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                                        float deltaTime)
{
    // The goal is restated as current plus the short difference, so plain smoothing can cross the
    // 360 mark: from 350 to 10 it heads for 370. Results may thus lie outside 0 to 360.
    return {Math::SmoothDamp(current.x, current.x + ShortDifference(current.x, target.x), currentVelocity.x, smoothTime,
                             deltaTime),
            Math::SmoothDamp(current.y, current.y + ShortDifference(current.y, target.y), currentVelocity.y, smoothTime,
                             deltaTime),
            Math::SmoothDamp(current.z, current.z + ShortDifference(current.z, target.z), currentVelocity.z, smoothTime,
                             deltaTime)};
}

Quaternion QuaternionUtil::Multiply(Quaternion input, float scalar)
{
    return {input.x * scalar, input.y * scalar, input.z * scalar, input.w * scalar};
}

}  // namespace TeskWorks::Tools::Extensions
