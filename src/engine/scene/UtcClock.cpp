/*
 * Gives the current UTC moment from the system clock or from a simulated one, and converts moments
 * to and from one fixed text form. The choice and the simulated start are kept per runtime:
 * StartAt and UseWallClock write them, and Now reads them on each call, so a switch shows at the
 * next read. With no current runtime the setters do nothing and Now returns the default start.
 */
#include "engine/scene/UtcClock.h"

#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
using namespace std::chrono;

struct UtcClockState {
    bool wallClock = false;
    UtcClock::TimePoint start = UtcClock::DefaultStart();
};

// Null when no runtime is current, so callers test the result before using it.
UtcClockState* State()
{
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime != nullptr ? &runtime->ClassState<UtcClockState>() : nullptr;
}
}  // namespace

UtcClock::TimePoint UtcClock::Now()
{
    UtcClockState* state = State();
    if (state == nullptr) {
        return DefaultStart();
    }
    if (state->wallClock) {
        return system_clock::now();
    }
    // The clock stops at its last moment rather than overflow (a run of years of simulated
    // time; the inputs that could reach it are refused before).
    const double realTime = Runtime::Current().Clock().realTime;
    const double room = duration<double>(Latest() - state->start).count();
    // Compared as doubles before the cast, which a huge time would overflow; the negated form also
    // sends NaN to Latest().
    if (!(realTime < room)) return Latest();
    return state->start + duration_cast<system_clock::duration>(duration<double>(std::max(realTime, 0.0)));
}

void UtcClock::StartAt(TimePoint start)
{
    if (UtcClockState* state = State()) {
        // Leaves wall-clock mode too, or Now() would go on ignoring the start. Time already run
        // still counts: set at realTime 10, Now() is start plus 10 seconds.
        state->wallClock = false;
        state->start = start;
    }
}

void UtcClock::UseWallClock()
{
    if (UtcClockState* state = State()) {
        state->wallClock = true;
    }
}

bool UtcClock::IsWallClock()
{
    const UtcClockState* state = State();
    return state != nullptr && state->wallClock;
}

UtcClock::TimePoint UtcClock::Earliest()
{
    return sys_days{year{1970} / January / 1};
}

UtcClock::TimePoint UtcClock::Latest()
{
    return sys_days{year{2200} / January / 1};
}

UtcClock::TimePoint UtcClock::DefaultStart()
{
    return sys_days{year{2026} / January / 1};
}

std::optional<UtcClock::TimePoint> UtcClock::ParseIso8601(std::string_view text)
{
    // Exactly "YYYY-MM-DDTHH:MM:SSZ": 20 characters, digits where digits belong.
    static constexpr std::string_view Pattern = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != Pattern.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (Pattern[i] == 'd' ? !digit : text[i] != Pattern[i]) {
            return std::nullopt;
        }
    }
    // The pattern check above has proved these characters are digits, so no error path is needed;
    // number(5, 2) on "07" gives 7.
    auto number = [text](std::size_t at, std::size_t count) {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    const int h = number(11, 2);
    const int m = number(14, 2);
    const int s = number(17, 2);
    // ok() refuses dates such as 30 February; second 60 is refused as well, so leap seconds cannot
    // be read.
    if (!date.ok() || h > 23 || m > 59 || s > 59) {
        return std::nullopt;
    }
    // Checked on the calendar before the conversion, which would overflow far out.
    if (date < year_month_day{floor<days>(Earliest())} || date >= year_month_day{floor<days>(Latest())}) {
        return std::nullopt;
    }
    return sys_days{date} + hours{h} + minutes{m} + seconds{s};
}

std::string UtcClock::FormatIso8601(TimePoint moment)
{
    // Floor, unlike a cast, also rounds down before 1970, which keeps the time of day below from
    // being negative.
    const auto secondsSinceEpoch = floor<seconds>(moment);
    const auto dayPoint = floor<days>(secondsSinceEpoch);
    const year_month_day date{dayPoint};
    const hh_mm_ss<seconds> time{secondsSinceEpoch - dayPoint};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace engine
