#include "framework/persistence/Decimal.h"

#include "framework/persistence/InvariantNumberText.h"

#include <cmath>

namespace TeskWorks::Serialization {
namespace {

using uint128 = unsigned __int128;

constexpr uint128 MaxMantissa = (uint128(1) << 96) - 1;

uint128 PowerOfTen(int exponent)
{
    uint128 result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= 10;
    }
    return result;
}

std::string ToDigits(uint128 value)
{
    // The loop below yields no digits at all for zero.
    if (value == 0) {
        return "0";
    }
    std::string digits;
    while (value != 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    return digits;
}

// Drops trailing zero decimals so that equal values have equal parts.
void Normalize(uint128& mantissa, int& scale)
{
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
}

}  // namespace

// Adding 1 before negating avoids overflow for the smallest int64: -2^63 becomes 2^63 - 1, and the
// last + 1 is done in 128 bits.
Decimal::Decimal(std::int64_t value)
    : _mantissa(value < 0 ? uint128(-(value + 1)) + 1 : uint128(value)), _negative(value < 0)
{}

std::optional<Decimal> Decimal::FromParts(uint128 mantissa, int scale, bool negative)
{
    if (mantissa > MaxMantissa || scale < 0 || scale > MaxScale) {
        return std::nullopt;
    }
    Decimal result;
    result._mantissa = mantissa;
    result._scale = scale;
    result._negative = negative;
    return result;
}

std::optional<Decimal> Decimal::TryParse(std::string_view text)
{
    std::optional<ScannedNumber> scanned = InvariantNumberText::Scan(text, NumberStyle::Decimal);
    if (!scanned) {
        return std::nullopt;
    }
    uint128 mantissa = 0;
    for (char digit : scanned->integerDigits) {
        // The mantissa is at most 2^96 - 1 before each step, so ten times it plus a digit still
        // fits 128 bits and the limit can be checked afterwards.
        mantissa = mantissa * 10 + static_cast<uint128>(digit - '0');
        if (mantissa > MaxMantissa) {
            return std::nullopt;
        }
    }
    int scale = 0;
    const std::string& fraction = scanned->fractionDigits;
    // Each decimal taken raises the scale by one: "1.25" goes through 1, 12 and 125 and ends with
    // scale 2.
    for (size_t i = 0; i < fraction.size(); ++i) {
        uint128 next = mantissa * 10 + static_cast<uint128>(fraction[i] - '0');
        if (scale == MaxScale || next > MaxMantissa) {
            // Out of precision: round by the first digit that does not fit.
            if (fraction[i] >= '5') {
                ++mantissa;
                if (mantissa > MaxMantissa) {
                    return std::nullopt;
                }
            }
            break;
        }
        mantissa = next;
        ++scale;
    }
    return FromParts(mantissa, scale, scanned->negative);
}

std::string Decimal::ToFixed(int decimals) const
{
    uint128 scaled = _mantissa;
    if (_scale > decimals) {
        uint128 divisor = PowerOfTen(_scale - decimals);
        uint128 remainder = scaled % divisor;
        scaled /= divisor;
        // Doubling the remainder compares it with half the divisor without fractions: 0.05 to one
        // decimal has divisor 10 and remainder 5, so 0 becomes 1 and the text is "0.1".
        if (remainder * 2 >= divisor) {
            ++scaled;
        }
    }
    std::string digits = ToDigits(scaled);
    int shownDecimals = _scale > decimals ? decimals : _scale;
    // Guarantees a digit before the point: mantissa 5 with scale 2 is padded to "005" and splits
    // into "0" and "05".
    if (static_cast<int>(digits.size()) <= shownDecimals) {
        digits.insert(0, static_cast<size_t>(shownDecimals + 1) - digits.size(), '0');
    }
    std::string text = digits.substr(0, digits.size() - static_cast<size_t>(shownDecimals));
    if (decimals > 0) {
        text += '.';
        text += digits.substr(digits.size() - static_cast<size_t>(shownDecimals));
        text.append(static_cast<size_t>(decimals - shownDecimals), '0');
    }
    return (_negative && scaled != 0) ? "-" + text : text;
}

double Decimal::ToDouble() const
{
    // Printing at the full scale drops no digit, so the only rounding is the reader's.
    std::string text = ToFixed(_scale);
    return InvariantNumberText::ReadDouble(text).value_or(0.0);
}

bool operator==(const Decimal& a, const Decimal& b)
{
    uint128 mantissaA = a._mantissa;
    uint128 mantissaB = b._mantissa;
    int scaleA = a._scale;
    int scaleB = b._scale;
    Normalize(mantissaA, scaleA);
    Normalize(mantissaB, scaleB);
    // Normalize brings each zero to scale 0 but leaves the signs apart, so zeros are settled
    // before signs are compared.
    if (mantissaA == 0 && mantissaB == 0) {
        return true;
    }
    return mantissaA == mantissaB && scaleA == scaleB && a._negative == b._negative;
}

}  // namespace TeskWorks::Serialization
