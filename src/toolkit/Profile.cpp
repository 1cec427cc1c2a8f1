/*
 * Measures tagged code sections and keeps the figures in one state object that all the static
 * methods share. Starting a tag stamps its point with the profiler clock, ending it adds the time
 * since that stamp, and the report turns the sums into text for the log. A tag must therefore be
 * started before it is ended.
 */
#include "toolkit/Profile.h"

#include "engine/core/Log.h"
#include "engine/scene/UtcClock.h"
#include "framework/persistence/InvariantNumberText.h"

#include <optional>
#include <unordered_map>

namespace TeskWorks {
namespace {

using Serialization::InvariantNumberText;
using Seconds = std::chrono::duration<double>;

const std::string Rule(28, '=');

struct ProfileState {
    // The vector keeps first-start order and indexByTag holds positions in it. Positions stay
    // valid when the vector reallocates, but both containers must grow and be cleared together.
    std::vector<std::pair<std::string, Profile::ProfilePoint>> profiles;
    std::unordered_map<std::string, size_t> indexByTag;
    Profile::Clock::time_point startTime = engine::UtcClock::Now();
    Profile::Clock::time_point _startTime{};
    std::optional<std::chrono::steady_clock::time_point> _stopWatch;
    Profile::Clock::duration _maxIdle = std::chrono::seconds(10);
};

// The state is built on the first call, so startTime is the moment of first use and not of program
// load.
ProfileState& State()
{
    static ProfileState state;
    return state;
}

std::string SecondsText(Profile::Clock::duration duration, int decimals)
{
    return InvariantNumberText::FormatFixed(std::chrono::duration_cast<Seconds>(duration).count(), decimals);
}

}  // namespace

Profile::Clock::time_point Profile::UtcNow()
{
    ProfileState& state = State();
    Clock::time_point now = engine::UtcClock::Now();
    if (!state._stopWatch || state.startTime + state._maxIdle < now) {
        state._startTime = now;
        state._stopWatch = std::chrono::steady_clock::now();
    }
    // The steady clock may tick in other units than Clock, hence the cast before adding.
    return state._startTime +
           std::chrono::duration_cast<Clock::duration>(std::chrono::steady_clock::now() - *state._stopWatch);
}

void Profile::StartProfile(const std::string& tag)
{
    ProfileState& state = State();
    Clock::time_point now = UtcNow();
    auto found = state.indexByTag.find(tag);
    if (found == state.indexByTag.end()) {
        // The size before the append is the new point's index: with two tags stored, the third
        // gets index 2. Appending first would make it one too high.
        state.indexByTag.emplace(tag, state.profiles.size());
        state.profiles.emplace_back(tag, ProfilePoint{});
        found = state.indexByTag.find(tag);
    }
    state.profiles[found->second].second.lastRecorded = now;
}

void Profile::EndProfile(const std::string& tag)
{
    ProfileState& state = State();
    auto found = state.indexByTag.find(tag);
    if (found == state.indexByTag.end()) {
        engine::Log::Error("Can only end profiling for a tag which has already been started (tag was {})", tag);
        return;
    }
    ProfilePoint& point = state.profiles[found->second].second;
    // lastRecorded is left as it was, so each end needs its own start; another end would count
    // from the same stamp again.
    point.totalTime += UtcNow() - point.lastRecorded;
    point.totalCalls += 1;
}

void Profile::Reset()
{
    ProfileState& state = State();
    state.profiles.clear();
    state.indexByTag.clear();
    state.startTime = engine::UtcClock::Now();
}

void Profile::PrintResults()
{
    ProfileState& state = State();
    Clock::duration runTime = engine::UtcClock::Now() - state.startTime;
    std::string text = Rule + "\n\t\t\t\tProfile results:\n" + Rule + "\n";
    for (const auto& [tag, point] : state.profiles) {
        // Leaves out tags that were started but not ended, and keeps the average below from
        // dividing by zero.
        if (point.totalCalls <= 0) {
            continue;
        }
        text += "\nProfile " + tag + " took " + SecondsText(point.totalTime, 9) + " seconds to complete over " +
                std::to_string(point.totalCalls) + " iteration" + (point.totalCalls != 1 ? "s" : "") + ", averaging " +
                SecondsText(point.totalTime / point.totalCalls, 9) + " seconds per call";
    }
    text += "\n\n" + Rule + "\n\t\tTotal runtime: " + SecondsText(runTime, 3) + " seconds\n" + Rule;
    engine::Log::Info(text);
}

// The reference is to the live list: starting a new tag can move its elements and Reset empties
// it.
const std::vector<std::pair<std::string, Profile::ProfilePoint>>& Profile::Points()
{
    return State().profiles;
}

}  // namespace TeskWorks
