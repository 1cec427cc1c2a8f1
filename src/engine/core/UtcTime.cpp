/*
 * Formats the current UTC time through a 64-byte buffer; a result that does not fit comes back
 * empty.
 */
#include "engine/core/UtcTime.h"

#include <ctime>

namespace engine {

std::string UtcTime::Now(const char* strftimeFormat)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, strftimeFormat, &utc);
    return std::string(text, length);
}

}  // namespace engine
