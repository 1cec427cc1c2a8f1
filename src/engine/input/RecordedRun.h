#pragma once
// RecordedRun: what a recording holds beside its input events, so that a replay repeats
// the run exactly: the random seed, the start of the UTC clock, the first scene, the
// preferences the run started with, and the length of every frame. Each part is optional;
// a hand-written input script has none of them.

#include "engine/prefs/PreferenceValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RecordedRun {
    // The longest frame a recording may hold (an hour): the simulated clock adds them up.
    static constexpr double MaxFrameSeconds = 3600.0;

    std::optional<std::uint64_t> seed;
    std::optional<std::string> utcStart;  // ISO 8601, as the run's UTC clock started
    std::optional<std::string> scene;  // the scene name the run was started with
    std::optional<PreferenceMap> preferences;  // the store as the run found it
    std::vector<float> frameSeconds;  // frame i + 1 lasted frameSeconds[i] seconds
};

}  // namespace engine
