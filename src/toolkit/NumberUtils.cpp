/*
 * Converts doubles to and from text and maps them between ranges, without keeping state. The
 * number formats come from InvariantNumberText, while large amounts for display are passed on to
 * LongInt.
 */
#include "toolkit/NumberUtils.h"

#include "framework/persistence/InvariantNumberText.h"
#include "framework/persistence/SerializationErrors.h"
#include "toolkit/LongInt.h"

#include <cmath>
#include <limits>

namespace TeskWorks {

using Serialization::InvariantNumberText;

double NumberUtils::Clamp(double value, double min, double max)
{
    // Not-a-number fails both comparisons and comes back unchanged.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

double NumberUtils::Capture(double number)
{
    return IsInfinity(number) ? std::numeric_limits<double>::max() : number;
}

bool NumberUtils::IsInfinity(double number)
{
    return std::isinf(number);
}

std::string NumberUtils::DToStr(double number)
{
    return InvariantNumberText::FormatGeneral17(number);
}

double NumberUtils::StrToD(std::string_view numberStr)
{
    if (numberStr.empty()) {
        return 0.0;
    }
    if (std::optional<double> value = InvariantNumberText::ReadDouble(numberStr)) {
        return *value;
    }
    throw Serialization::FormatError("Input string '" + std::string(numberStr) +
                                     "' was not in a correct format for a double");
}

double NumberUtils::StrToD(const char* numberStr)
{
    // A string_view must not be built from a null pointer, so null is answered here with the same
    // 0 as an empty text.
    return numberStr == nullptr ? 0.0 : StrToD(std::string_view(numberStr));
}

std::string NumberUtils::DToStrMinified(double number)
{
    // Only large positive numbers are abbreviated; -2500000 stays below the limit and is written
    // out with digit groups.
    if (number >= 1e6) {
        return LongInt::MinifyDouble(number);
    }
    std::string digits = InvariantNumberText::FormatFixed(number, 0);
    // Texts of infinities and not-a-number are not digits and must not receive commas.
    if (!std::isfinite(number)) {
        return digits;
    }
    size_t firstDigit = digits[0] == '-' ? 1 : 0;
    // Works from the right so that an insertion does not shift the places still to come. The bound
    // keeps a comma from landing before the first digit or right after the sign: "123456" becomes
    // "123,456" and "-1234" becomes "-1,234".
    for (size_t i = digits.size(); i > firstDigit + 3;) {
        i -= 3;
        digits.insert(i, ",");
    }
    return digits;
}

float NumberUtils::Remap(float value, float from1, float to1, float from2, float to2)
{
    // from1 and to1 must differ, as their distance is the divisor. Values outside the first range
    // continue along the line: 15 from 0..10 to 100..200 gives 250.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace TeskWorks
