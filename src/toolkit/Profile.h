#pragma once
// Profile: a static code profiler. Code brackets a section with StartProfile(tag) and
// EndProfile(tag); PrintResults writes the total and average time per tag to the log.
// Main thread only.

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TeskWorks {

class Profile {
public:
    using Clock = std::chrono::system_clock;

    struct ProfilePoint {
        Clock::time_point lastRecorded{};
        Clock::duration totalTime{};
        int totalCalls = 0;
    };

    // Starts (or restarts) the measurement of a tag at the profiler clock's time.
    static void StartProfile(const std::string& tag);
    // Adds the time since the tag's last start to its total and counts one call. A tag
    // that was never started only writes an error line.
    static void EndProfile(const std::string& tag);
    // Forgets every tag and starts a new profiling run.
    static void Reset();
    // Writes one information line with every ended tag, in the order the tags were
    // first started, and the run time.
    static void PrintResults();

    // The profiler clock: the UTC time at its base plus a high-resolution stopwatch,
    // re-based on the engine's UTC clock (UtcClock) when the run is more than ten seconds old.
    static Clock::time_point UtcNow();

    // The measurements, in the order the tags were first started.
    static const std::vector<std::pair<std::string, ProfilePoint>>& Points();
};

}  // namespace TeskWorks
