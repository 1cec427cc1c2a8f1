#pragma once
// CalendarDaysVisitedProvider: the number of distinct UTC calendar days on which the
// application was launched. Before its first frame it compares the engine's UTC clock
// with the last counted launch ("_lastRunDateStr", month/day/year hour:minute:second):
// a different day of the month, or more than 24 hours later, counts a new day; the
// first launch ever counts one.

#include "engine/core/Event.h"
#include "engine/scene/UtcClock.h"
#include "framework/persistence/SerializableComponent.h"

#include <optional>
#include <string>
#include <string_view>

namespace TeskWorks::Analytics {

class CalendarDaysVisitedProvider : public Serialization::SerializableComponent<> {
public:
    engine::Event<> UniqueDaysUpdatedEvent;

    int DaysVisited() const { return _daysVisited; }

    void OnStart() override;

    // "MM/dd/yyyy HH:mm:ss" of a UTC moment (whole seconds).
    static std::string FormatInvariant(engine::UtcClock::TimePoint moment);
    // Reads that form back (one- or two-digit month, day and hour accepted); nullopt for
    // any other text or an impossible date.
    static std::optional<engine::UtcClock::TimePoint> ParseInvariant(std::string_view text);

protected:
    void ReflectFields(engine::Fields& f) override;

private:
    void CountDay(engine::UtcClock::TimePoint now);

    std::optional<std::string> _lastRunDateStr = std::string();
    int _daysVisited = 0;
    engine::UtcClock::TimePoint _lastRunDate{};
};

}  // namespace TeskWorks::Analytics
