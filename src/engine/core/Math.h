#pragma once
// Math: scalar helpers and constants used across the engine (angles in degrees where a
// function speaks of angles; trigonometry itself works in radians).
//
// All functions are pure and may be called from anywhere. Nothing reads a clock:
// time-dependent helpers such as SmoothDamp take the frame time as a parameter.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Math {
    static constexpr float PI = 3.14159265358979323846f;
    // Multiply degrees by Deg2Rad to get radians, radians by Rad2Deg to get degrees.
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal, 1.401298e-45).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // --- basic scalar functions ---------------------------------------------------------

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float v) { return std::fabs(v); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    // Trigonometry in radians.
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Tan(float r) { return std::tan(r); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Rounds to the nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f)
    {
        float lower = std::floor(f);
        float diff = f - lower;
        if (diff < 0.5f) return lower;
        if (diff > 0.5f) return lower + 1.0f;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    // The float-to-int conversions saturate at the int range (NaN gives 0).
    static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
    static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }
    // Nearest integer, halves to even like Round.
    static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }
    // A whole-numbered float as an int, clamped to the int range (NaN gives 0).
    static int ToIntSaturated(float whole)
    {
        if (!(whole == whole)) return 0;
        if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (whole <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(whole);
    }

    // --- clamping and interpolation -----------------------------------------------------

    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Linear interpolation from a to b; t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // Linear interpolation from a to b; t is not clamped (extrapolates).
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b as a fraction in [0, 1]; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value)
    {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Wraps t into [0, length) (like a modulo that is never negative).
    static float Repeat(float t, float length)
    {
        if (length == 0.0f) return 0.0f;
        float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
        return r == length ? 0.0f : r;
    }
    // Moves t back and forth between 0 and length.
    static float PingPong(float t, float length)
    {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference from current to target, in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target)
    {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Like Lerp, but for angles in degrees: goes the short way round; t is clamped.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // Moves current towards target by at most maxDelta, never past it. A negative
    // maxDelta moves away from target.
    static float MoveTowards(float current, float target, float maxDelta)
    {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // MoveTowards for angles in degrees: takes the short way round and reaches target
    // modulo 360.
    static float MoveTowardsAngle(float current, float target, float maxDelta)
    {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Interpolates from `from` to `to` with smoothing at both ends (3t² - 2t³); t clamped.
    static constexpr float SmoothStep(float from, float to, float t)
    {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Critically damped smoothing of current towards target. `velocity` is the caller's
    // state (start at 0, keep it between calls); the value reaches the target in about
    // smoothTime seconds, never moves faster than maxSpeed and never passes the target.
    // deltaTime is the frame time (pass Time::DeltaTime()); a deltaTime <= 0 changes nothing.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime)
    {
        if (deltaTime <= 0.0f) return current;
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            velocity = 0.0f;
        }
        return output;
    }
    // SmoothDamp without a speed limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
    {
        return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
    }
    // SmoothDamp for angles in degrees: goes the short way round.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime)
    {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }

    // --- comparison and noise -----------------------------------------------------------

    // True when a and b are equal within floating-point tolerance: |b - a| is below the
    // larger of 1e-6 x the larger magnitude and 8 x Epsilon.
    static bool Approximately(float a, float b)
    {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Two-dimensional gradient noise in [0, 1]; smooth and deterministic (the same input
    // always gives the same value, on every machine). Defined in Math.cpp.
    static float PerlinNoise(float x, float y);

    // --- powers of two ------------------------------------------------------------------

    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two >= value (1 for value <= 1).
    static constexpr int NextPowerOfTwo(int value)
    {
        int p = 1;
        while (p < value && p < (1 << 30)) p <<= 1;
        return p;
    }
    // The power of two nearest to value (the larger on a tie).
    static constexpr int ClosestPowerOfTwo(int value)
    {
        int next = NextPowerOfTwo(value);
        int prev = next > 1 ? next >> 1 : 1;
        return (next - value) <= (value - prev) ? next : prev;
    }
};

}  // namespace engine
