/*
 * Chooses between exact digits and an abbreviation; negative values below the limit stay plain.
 */
#include "interaction/HudNumberText.h"

#include "toolkit/LongInt.h"

std::string HudNumberText(std::int64_t value, std::int64_t plainBelow)
{
    if (value < plainBelow) {
        return std::to_string(value);
    }
    return TeskWorks::LongInt::MinifyDouble(static_cast<double>(value));
}
