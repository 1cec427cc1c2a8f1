#pragma once
// Decimal: a 128-bit decimal number, ±mantissa / 10^scale with a 96-bit mantissa and a
// scale of 0 to 28, the exact base-10 type of the value codecs (money-like values that
// must not pick up binary rounding).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TeskWorks::Serialization {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    // Zero.
    constexpr Decimal() = default;
    // The integer value.
    Decimal(std::int64_t value);  // NOLINT(google-explicit-constructor): integers are decimals

    // ±mantissa / 10^scale. Returns nothing when the mantissa needs more than 96 bits
    // or the scale is outside 0..28.
    static std::optional<Decimal> FromParts(unsigned __int128 mantissa, int scale, bool negative);

    // Reads a culture-independent text: white space around, a sign in front or after the
    // digits, "," digit groups in the integer part, a decimal point; no exponent. Digits
    // beyond the 28th decimal or the mantissa's precision are rounded. Nothing when the
    // text is not a number or the value does not fit.
    static std::optional<Decimal> TryParse(std::string_view text);

    // Fixed-point text with `decimals` digits after the point (0..28), rounded half away
    // from zero; no sign for a value that rounds to zero.
    std::string ToFixed(int decimals) const;

    // The nearest double.
    double ToDouble() const;

    unsigned __int128 Mantissa() const { return _mantissa; }
    int Scale() const { return _scale; }
    bool IsNegative() const { return _negative; }

    // Equality of values: 1.0 equals 1.00, -0 equals 0.
    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    unsigned __int128 _mantissa = 0;
    int _scale = 0;
    bool _negative = false;
};

}  // namespace TeskWorks::Serialization
