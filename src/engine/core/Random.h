#pragma once
// Random numbers: RandomSource is a small deterministic generator (xoshiro128**, seeded
// through SplitMix64) whose sequence for a seed is the same on every platform and
// standard library. Random forwards to one process-wide current source.
//
// Neither is thread-safe: draw from the thread that runs the frame loop.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }

    // Restarts the sequence: the same seed always gives the same draws.
    void Seed(std::uint64_t seed);
    // The next raw 32 random bits.
    std::uint32_t NextUInt();
    // A uniform integer in [min, max): the upper bound is excluded. Returns min when
    // max <= min.
    int Int(int min, int max);
    // A uniform float in [min, max], both ends included (the order of the bounds does
    // not matter).
    float Float(float min, float max);
    // A uniform float in [0, 1], both ends included.
    float Value();
    // A uniform point inside (or on) the unit circle.
    Vector2 InsideUnitCircle();
    // A uniform point on the unit circle (length 1).
    Vector2 OnUnitCircle();
    // A uniform point inside (or on) the unit sphere.
    Vector3 InsideUnitSphere();
    // A uniform point on the unit sphere (length 1).
    Vector3 OnUnitSphere();

private:
    std::uint32_t _state[4] = {0, 0, 0, 0};
};

class Random {
public:
    // Reseeds the current source.
    static void Seed(std::uint64_t seed) { Source().Seed(seed); }
    static std::uint32_t NextUInt() { return Source().NextUInt(); }
    // Uniform integer in [min, max) (min when max <= min).
    static int Int(int min, int max) { return Source().Int(min, max); }
    // Uniform float in [min, max], both ends included.
    static float Float(float min, float max) { return Source().Float(min, max); }
    // Uniform float in [0, 1].
    static float Value() { return Source().Value(); }
    static Vector2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
    static Vector2 OnUnitCircle() { return Source().OnUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Source().OnUnitSphere(); }

    // Installs the source every call above draws from; the caller keeps ownership and
    // must keep it alive while installed (or install another first). nullptr returns to
    // the built-in default source, reseeded with 0.
    static void SetSource(RandomSource* source);
    // The current source (the built-in default unless one was installed).
    static RandomSource& Source();
};

}  // namespace engine
