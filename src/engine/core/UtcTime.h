#pragma once
// UtcTime: the wall clock's current time in UTC as text, for stamps in file names and run
// reports.
//
//     UtcTime::Now("%Y-%m-%dT%H:%M:%SZ")   // "2026-12-24T23:55:41Z"

#include <string>

namespace engine {

class UtcTime {
public:
    // The current UTC time written with a strftime format (at most 63 characters of text).
    static std::string Now(const char* strftimeFormat);
};

}  // namespace engine
