/*
 * Produces repeatable pseudo-random integers, floats and points, and picks which generator the
 * static calls draw from. Seed expands one 64-bit seed into four 32-bit state words, and NextUInt
 * steps them; every other draw is built on it. The selected source is a thread-local pointer, so
 * SetSource affects only the calling thread, and null there means that thread's default generator.
 */
#include "engine/core/Random.h"

#include "engine/core/Math.h"

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k)
{
    // k must be 1 to 31: with 0 the right shift would be by 32, which is undefined.
    return (x << k) | (x >> (32 - k));
}

// Per thread, like the current runtime that installs its source (Runtime::ApplyCurrent).
RandomSource& DefaultSource()
{
    static thread_local RandomSource source(0);
    return source;
}

constinit thread_local RandomSource* current = nullptr;

}  // namespace

void RandomSource::Seed(std::uint64_t seed)
{
    std::uint64_t s = seed;
    std::uint64_t a = SplitMix64(s);
    std::uint64_t b = SplitMix64(s);
    _state[0] = static_cast<std::uint32_t>(a);
    _state[1] = static_cast<std::uint32_t>(a >> 32);
    _state[2] = static_cast<std::uint32_t>(b);
    _state[3] = static_cast<std::uint32_t>(b >> 32);
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1;  // never all zero
}

std::uint32_t RandomSource::NextUInt()
{
    std::uint32_t result = RotateLeft(_state[1] * 5u, 7) * 9u;
    std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

int RandomSource::Int(int min, int max)
{
    // An empty range consumes no draw, so the sequence does not advance.
    if (max <= min) return min;
    // Subtracts in 64 bits because max - min can exceed int, as with INT_MIN and INT_MAX.
    std::uint32_t range = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely: draws in the incomplete top block are redrawn.
    std::uint32_t limit = static_cast<std::uint32_t>(-range) % range;  // 2^32 mod range
    std::uint32_t r;
    // With range 10, limit is 6: raw values 0 to 5 are redrawn, leaving 4294967290, a multiple of
    // 10.
    do {
        r = NextUInt();
    } while (r < limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + r % range);
}

float RandomSource::Value()
{
    // 24 random bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomSource::Float(float min, float max)
{
    float lo = Math::Min(min, max);
    float hi = Math::Max(min, max);
    float v = Value();
    // The ends return exactly, since rounding in the interpolation below could miss hi.
    if (v == 0.0f) return lo;
    if (v == 1.0f) return hi;
    return Math::Clamp(lo + (hi - lo) * v, lo, hi);
}

Vector2 RandomSource::InsideUnitCircle()
{
    // Redraws points in the square's corners, so the number of draws used varies.
    for (;;) {
        Vector2 p(Float(-1.0f, 1.0f), Float(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 RandomSource::OnUnitCircle()
{
    float angle = Float(0.0f, 2.0f * Math::PI);
    return {std::cos(angle), std::sin(angle)};
}

Vector3 RandomSource::InsideUnitSphere()
{
    for (;;) {
        Vector3 p(Float(-1.0f, 1.0f), Float(-1.0f, 1.0f), Float(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere()
{
    // Uniform height and angle give a uniform point on the sphere (Archimedes).
    float z = Float(-1.0f, 1.0f);
    float angle = Float(0.0f, 2.0f * Math::PI);
    // Radius of the sphere's slice at height z: 0.6 gives 0.8.
    float radius = std::sqrt(Math::Max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

void Random::SetSource(RandomSource* source)
{
    // Restarts the default sequence even when it was already current.
    if (source == nullptr) DefaultSource().Seed(0);
    current = source;
}

RandomSource& Random::Source()
{
    return current != nullptr ? *current : DefaultSource();
}

}  // namespace engine
