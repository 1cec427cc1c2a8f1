#pragma once
// UtcTime: the "YYYY-MM-DDTHH:MM:SSZ" moments of the records and the days they fall on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace collector {

// Seconds since 1970 for a real calendar moment in that form; nullopt for any other text.
std::optional<std::int64_t> ParseUtc(std::string_view text);
// "YYYY-MM-DD" of a day counted from 1970-01-01.
std::string DayText(int day);
// The current UTC time, seconds since 1970.
std::int64_t NowUtc();

}  // namespace collector
