/*
 * Counts launch days by comparing the current UTC time with a stored text date. OnStart parses
 * that text, decides whether the day is new, and leaves the counting, saving and notifying to
 * CountDay. The text is rewritten only when a day is counted, so comparisons run against the last
 * counted launch, not the latest one.
 */
#include "framework/analytics/CalendarDaysVisitedProvider.h"

#include "engine/core/Log.h"
#include "framework/analytics/Counting.h"

#include <cstdio>

namespace TeskWorks::Analytics {
namespace {
using namespace std::chrono;

unsigned DayOfMonth(engine::UtcClock::TimePoint moment)
{
    return static_cast<unsigned>(year_month_day{floor<days>(moment)}.day());
}
}  // namespace

void CalendarDaysVisitedProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_lastRunDateStr", _lastRunDateStr);
    f.Persisted("_daysVisited", _daysVisited);
}

void CalendarDaysVisitedProvider::OnStart()
{
    const engine::UtcClock::TimePoint now = engine::UtcClock::Now();
    // A first launch is counted here and then falls through: the text just written parses back to
    // within a second of now, so it is not counted twice.
    if (!_lastRunDateStr || _lastRunDateStr->empty()) {
        CountDay(now);
    }
    const auto lastRun = ParseInvariant(_lastRunDateStr.value_or(""));
    if (!lastRun) {
        engine::Log::Warning("CalendarDaysVisitedProvider: the stored _lastRunDateStr \"{}\" is not a date of the "
                             "form MM/dd/yyyy HH:mm:ss; this launch counts as a new day",
                             _lastRunDateStr.value_or(""));
        // Counting also replaces the unreadable text with a valid date, so the next launch can
        // compare normally.
        CountDay(now);
        return;
    }
    _lastRunDate = *lastRun;
    // Neither test is enough alone. From 23:50 to 00:10 only the day number differs; from 5 March
    // to 5 April the number is equal, but far more than 24 hours have passed.
    const bool otherDay = DayOfMonth(now) != DayOfMonth(_lastRunDate);
    const bool dayPassed = duration<double, std::ratio<3600>>(now - _lastRunDate).count() > 24.0;
    if (otherDay || dayPassed) {
        _lastRunDate = now;
        CountDay(now);
    }
}

void CalendarDaysVisitedProvider::CountDay(engine::UtcClock::TimePoint now)
{
    _lastRunDateStr = FormatInvariant(now);
    CountOne(_daysVisited);
    Save(true);
    UniqueDaysUpdatedEvent.Raise();
}

std::string CalendarDaysVisitedProvider::FormatInvariant(engine::UtcClock::TimePoint moment)
{
    const auto secondsSinceEpoch = floor<seconds>(moment);
    const auto dayPoint = floor<days>(secondsSinceEpoch);
    const year_month_day date{dayPoint};
    const hh_mm_ss<seconds> time{secondsSinceEpoch - dayPoint};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<engine::UtcClock::TimePoint> CalendarDaysVisitedProvider::ParseInvariant(std::string_view text)
{
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int yearNumber = 0;
    int consumed = 0;
    const std::string copy(text);
    // %n is not included in sscanf's result, so 6 means all six numbers were read. Comparing the
    // consumed length with the size rejects trailing text.
    if (std::sscanf(copy.c_str(), "%2u/%2u/%4d %2u:%2u:%2u%n", &month, &day, &yearNumber, &hour, &minute, &second,
                    &consumed) != 6 ||
        consumed != static_cast<int>(copy.size())) {
        return std::nullopt;
    }
    // The local variables month and day hide the chrono types, hence the full qualification. The
    // check below refuses dates such as 02/30.
    const year_month_day date{year{yearNumber}, std::chrono::month{month}, std::chrono::day{day}};
    if (!date.ok() || yearNumber < 1000 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace TeskWorks::Analytics
