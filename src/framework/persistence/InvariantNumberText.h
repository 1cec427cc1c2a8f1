#pragma once
// InvariantNumberText: culture-independent number texts ("." as decimal point, "-" as
// minus sign, "," as digit-group separator when reading, never when writing).
//
// Readers accept white space around the number, a leading sign, digit groups in the
// integer part ("1,000.5"), a decimal point and, for floating-point styles, an exponent
// ("1.5e-3"); "Infinity", "-Infinity" and "NaN" read case-insensitively. Writers format
// with a fixed number of decimals, rounding halves away from zero.

#include <optional>
#include <string>
#include <string_view>

namespace TeskWorks::Serialization {

// Which optional parts a number text may have.
enum class NumberStyle {
    Float,  // exponent allowed; sign only in front
    Decimal,  // no exponent; the sign may stand in front or after the digits
};

// A number text taken apart: the digits before and after the point as written (group
// separators removed), the sign and the exponent. The value is
// ±integerDigits.fractionDigits × 10^exponent.
struct ScannedNumber {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    long long exponent = 0;  // saturated at ±10^15 for absurd exponents
    bool isInfinity = false;
    bool isNaN = false;
};

class InvariantNumberText {
public:
    // White space as the readers know it: space, tab, line feed, vertical tab, form
    // feed, carriage return.
    static bool IsWhiteSpace(char c);

    // Takes a number text apart; nothing when the text is not a number of that style.
    static std::optional<ScannedNumber> Scan(std::string_view text, NumberStyle style);

    // Reads a double / float (correctly rounded; out of range gives infinity or zero, as
    // the value's sign says). Nothing when the text is not a number.
    static std::optional<double> ReadDouble(std::string_view text);
    static std::optional<float> ReadFloat(std::string_view text);

    // Fixed-point text with exactly `decimals` digits after the point, rounded half away
    // from zero from the value's exact binary value; "Infinity", "-Infinity", "NaN" for
    // the special values. 0 ≤ decimals ≤ 20. A text whose digits are all zero has no
    // sign: -0.0 and -0.00000001 with seven decimals both give "0.0000000", as a decimal
    // that rounds to zero does (Decimal::ToFixed).
    static std::string FormatFixed(double value, int decimals);

    // "G17": 17 significant digits, fixed form for exponents from -5 to 16, otherwise
    // "d.dddE+XX"; trailing zeros after the point are dropped.
    static std::string FormatGeneral17(double value);

    // Adds one unit in the last place to a text of decimal digits (with an optional
    // point), carrying as needed: "1.99" gives "2.00", "99" gives "100".
    static std::string IncrementDigits(std::string digits);

private:
    // FormatFixed, with the sign of a negative value always written.
    static std::string FormatFixedDigits(double value, int decimals);
};

}  // namespace TeskWorks::Serialization
