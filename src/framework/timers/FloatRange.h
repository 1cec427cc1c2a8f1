#pragma once
// FloatRange: a closed range of floats [min, max], e.g. the random interval of a timer.
// A plain value type; authored as {"min": 1, "max": 2}.

#include "engine/scene/Fields.h"

namespace TeskWorks {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    // [0, 0].
    FloatRange() = default;
    // [value, value].
    explicit FloatRange(float value) : min(value), max(value) {}
    // [min, max]; a max below min is raised to min.
    FloatRange(float min_, float max_) : min(min_), max(max_ < min_ ? min_ : max_) {}

    float Min() const { return min; }
    float Max() const { return max; }
    // (min + max) × 0.5.
    float Avg() const { return (min + max) * 0.5f; }
    // A uniform random value in [min, max] from the engine's random source, drawn anew
    // on every call.
    float RandomValueInRange() const;
    // min + clamp(t, 0, 1) × (max − min).
    float Lerp(float t) const;
    // Where value lies in the range, clamped to [0, 1]; 0 when min equals max.
    float InverseLerp(float value) const;
    // min ≤ value ≤ max.
    bool IsInRange(float value) const { return min <= value && value <= max; }
    // min if below, max if above, else the value.
    float Clamp(float value) const;

    void Reflect(engine::Fields& f) { f("min", min)("max", max); }
};

}  // namespace TeskWorks
