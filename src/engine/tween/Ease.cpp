/*
 * Computes easing curves from a handful of "in" shapes. Evaluate clamps t, then picks a shape and
 * uses it directly, mirrored through out, or split in two halves by InOut. Bounce is defined the
 * other way round, with its "in" form derived from OutBounce, and OutElastic has its own formula.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness that meet at height 1, with low points at 0, 0.75, 0.9375 and
// 0.984375. For example, t = 2 / 2.75 in the third arc gives 0.0625 + 0.9375 = 1.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t)
{
    // The formula gives about -0.0005 at t = 0, so both ends are pinned to exact values.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter period of shift puts the sine at -1 when t = 1, so the curve arrives at 1.
    const float s = kElasticPeriod / 4.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * (2.0f * kPi) / kElasticPeriod);
}

float OutElastic(float t)
{
    // Without this the curve would end near 1.0005 at t = 1.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = kElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}

// In/out from an "in" curve: the first half runs it, the second half mirrors it.
template <class F>
float InOut(float t, F in)
{
    // With a quadratic "in", t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 =
    // 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t)
{
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const auto power = [](float p) { return [p](float x) { return std::pow(x, p); }; };
    const auto sine = [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); };
    // The power alone would give 2^-10, about 0.001, at x = 0.
    const auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); };
    const auto circ = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
    // Dips below zero first: x = 0.5 gives about -0.088.
    const auto back = [](float x) { return x * x * ((kBackOvershoot + 1.0f) * x - kBackOvershoot); };
    const auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    // Flips an "in" curve on both axes: a square at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    const auto out = [t](auto in) { return 1.0f - in(1.0f - t); };

    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return sine(t);
    case Ease::OutSine:
        return out(sine);
    case Ease::InOutSine:
        return InOut(t, sine);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return out(power(2.0f));
    case Ease::InOutQuad:
        return InOut(t, power(2.0f));
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return out(power(3.0f));
    case Ease::InOutCubic:
        return InOut(t, power(3.0f));
    case Ease::InQuart:
        return power(4.0f)(t);
    case Ease::OutQuart:
        return out(power(4.0f));
    case Ease::InOutQuart:
        return InOut(t, power(4.0f));
    case Ease::InQuint:
        return power(5.0f)(t);
    case Ease::OutQuint:
        return out(power(5.0f));
    case Ease::InOutQuint:
        return InOut(t, power(5.0f));
    case Ease::InExpo:
        return expo(t);
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : out(expo);
    case Ease::InOutExpo:
        return InOut(t, expo);
    case Ease::InCirc:
        return circ(t);
    case Ease::OutCirc:
        return out(circ);
    case Ease::InOutCirc:
        return InOut(t, circ);
    case Ease::InBack:
        return back(t);
    case Ease::OutBack:
        return out(back);
    case Ease::InOutBack:
        return InOut(t, back);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOut(t, InElastic);
    case Ease::InBounce:
        return bounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, bounce);
    }
    // Reached only by a value that is not one of the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
