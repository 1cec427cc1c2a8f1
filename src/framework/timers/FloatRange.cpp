/*
 * Draws, interpolates and clamps within the range; the arithmetic expects min not above max, which
 * the constructors establish.
 */
#include "framework/timers/FloatRange.h"

#include "engine/core/Random.h"

namespace TeskWorks {

float FloatRange::RandomValueInRange() const
{
    return engine::Random::Float(min, max);
}

float FloatRange::Lerp(float t) const
{
    float clamped = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // For [2, 6], t = 0.25 gives 3.
    return min + clamped * (max - min);
}

float FloatRange::InverseLerp(float value) const
{
    // A range of zero width would divide by zero below.
    if (min == max) {
        return 0.0f;
    }
    float t = (value - min) / (max - min);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

float FloatRange::Clamp(float value) const
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace TeskWorks
