#pragma once
// UtcClock: the one source of the UTC date and time for the current runtime. In a window
// it is the wall clock; otherwise (headless runs, tests) it is simulated: a start moment
// (2026-01-01T00:00:00Z unless set) plus the runtime's real time since start, so runs
// repeat exactly.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The current UTC moment of the current runtime.
    static TimePoint Now();
    // Simulated clock: Now() is `start` plus the real time since the runtime started.
    static void StartAt(TimePoint start);
    // Wall clock: Now() is the system's UTC time.
    static void UseWallClock();
    static bool IsWallClock();

    // The range of the simulated clock: it starts from 1970-01-01T00:00:00Z on and before
    // 2200-01-01T00:00:00Z, and stops at the latter however long a run lasts.
    static TimePoint Earliest();
    static TimePoint Latest();
    // 2026-01-01T00:00:00Z, where simulated clocks start by default.
    static TimePoint DefaultStart();
    // Reads "YYYY-MM-DDTHH:MM:SSZ" (a real calendar date in [Earliest(), Latest()), 24-hour
    // time, UTC); nullopt for any other text.
    static std::optional<TimePoint> ParseIso8601(std::string_view text);
    // Writes "YYYY-MM-DDTHH:MM:SSZ" (whole seconds, truncated).
    static std::string FormatIso8601(TimePoint moment);
};

}  // namespace engine
