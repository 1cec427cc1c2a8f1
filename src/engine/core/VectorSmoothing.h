#pragma once
// The critically damped smoothing of Math::SmoothDamp for any vector type with the usual
// operators and static ClampMagnitude, Dot and Zero (Vector2, Vector3).

#include "engine/core/Math.h"

namespace engine::detail {

template <class V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    if (deltaTime <= 0.0f) return current;
    smoothTime = Math::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * deltaTime;
    const float exp = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const V originalTarget = target;
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    V output = target + (change + temp) * exp;
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = V::Zero();
    }
    return output;
}

}  // namespace engine::detail
