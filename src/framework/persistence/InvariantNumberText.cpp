/*
 * Converts between numbers and text independently of the locale. For reading, Scan splits a text
 * into sign, digits and exponent, and ReadFloating builds a plain spelling from these parts and
 * leaves the rounding to from_chars; Decimal calls Scan directly with its own style. For writing,
 * FormatFixed takes the sign off a zero result of FormatFixedDigits, which settles exact halves
 * itself and uses IncrementDigits for the carry. The functions share no state, so they can be
 * called in any order.
 */
#include "framework/persistence/InvariantNumberText.h"

#include "engine/core/CharConv.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace TeskWorks::Serialization {
namespace {

constexpr long long ExponentLimit = 1'000'000'000'000'000LL;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only text is lowered, so word must be passed in lower case.
bool EqualsIgnoreCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

std::string_view TrimWhiteSpace(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && InvariantNumberText::IsWhiteSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && InvariantNumberText::IsWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// The special values that the writers produce for infinities and not-a-number.
bool ScanSpecial(std::string_view rest, ScannedNumber& number)
{
    // Scan has skipped white space in front of the sign only, so what trails the word is trimmed
    // here; anything else after it makes the comparison fail.
    rest = TrimWhiteSpace(rest);
    if (EqualsIgnoreCase(rest, "infinity")) {
        number.isInfinity = true;
        return true;
    }
    if (EqualsIgnoreCase(rest, "nan")) {
        number.isNaN = true;
        return true;
    }
    return false;
}

template <class T>
std::optional<T> ReadFloating(std::string_view text)
{
    std::optional<ScannedNumber> scanned = InvariantNumberText::Scan(text, NumberStyle::Float);
    if (!scanned) {
        return std::nullopt;
    }
    const ScannedNumber& number = *scanned;
    if (number.isNaN) {
        return std::numeric_limits<T>::quiet_NaN();
    }
    if (number.isInfinity) {
        return number.negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    // from_chars does not take digit groups, so the number is spelled anew: "1,000.50" becomes
    // "1000.50" and ".5" becomes "0.5". The sign is left out and applied at the end.
    std::string plain = number.integerDigits.empty() ? "0" : number.integerDigits;
    if (!number.fractionDigits.empty()) {
        plain += '.';
        plain += number.fractionDigits;
    }
    if (number.exponent != 0) {
        plain += 'e';
        plain += std::to_string(number.exponent);
    }
    T value{};
    auto [end, error] =
        engine::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Overflow or underflow: the position of the first significant digit tells which.
        std::string digits = number.integerDigits + number.fractionDigits;
        size_t firstSignificant = digits.find_first_not_of('0');
        // Places the first significant digit relative to the point. For a double, "1e400" gives 1
        // - 0 + 400 = 401 and so infinity, while "0.001e-400" gives 1 - 3 - 400 = -402 and so
        // zero.
        long long magnitude = static_cast<long long>(number.integerDigits.size()) -
                              static_cast<long long>(firstSignificant) + number.exponent;
        value = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
    } else if (error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    // Negating last covers the range results too, giving minus infinity or minus zero.
    return number.negative ? -value : value;
}

}  // namespace

bool InvariantNumberText::IsWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One index moves left to right over white space, sign, digits and exponent. Each stage stops at
// the first character it does not know, and the last loop decides whether what is left may stand
// there.
std::optional<ScannedNumber> InvariantNumberText::Scan(std::string_view text, NumberStyle style)
{
    ScannedNumber number;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsWhiteSpace(text[i])) {
        ++i;
    }
    bool hasSign = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        hasSign = true;
        ++i;
    }
    if (style == NumberStyle::Float && ScanSpecial(text.substr(i), number)) {
        return number;
    }

    bool seenDigit = false;
    bool inFraction = false;
    // A comma counts only after a digit and before the point, and group lengths are not checked:
    // "1,2,34" reads as 1234, while ",5" stops at once and is rejected for having no digit.
    for (; i < n; ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            (inFraction ? number.fractionDigits : number.integerDigits) += c;
            seenDigit = true;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == ',' && !inFraction && seenDigit) {
            // digit-group separator: ignored in the integer part
        } else {
            break;
        }
    }
    // A digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (!seenDigit) {
        return std::nullopt;
    }

    if (style == NumberStyle::Float && i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        // The index moves past the exponent only if it has a digit. Otherwise it stays on the e,
        // which the last loop rejects, as in "1e+".
        if (j < n && IsDigit(text[j])) {
            long long exponent = 0;
            for (; j < n && IsDigit(text[j]); ++j) {
                // Once the exponent reaches the limit, its remaining digits are consumed but not
                // added, so it stays below 10^16 and cannot overflow.
                if (exponent < ExponentLimit) {
                    exponent = exponent * 10 + (text[j] - '0');
                }
            }
            number.exponent = negativeExponent ? -exponent : exponent;
            i = j;
        }
    }

    for (; i < n; ++i) {
        char c = text[i];
        if (IsWhiteSpace(c)) {
            continue;
        }
        // hasSign allows one sign in all: "5-" and "5 -" both read as -5, while "-5-" is rejected.
        if (style == NumberStyle::Decimal && !hasSign && (c == '+' || c == '-')) {
            number.negative = c == '-';
            hasSign = true;
            continue;
        }
        return std::nullopt;
    }
    return number;
}

std::optional<double> InvariantNumberText::ReadDouble(std::string_view text)
{
    return ReadFloating<double>(text);
}

std::optional<float> InvariantNumberText::ReadFloat(std::string_view text)
{
    return ReadFloating<float>(text);
}

std::string InvariantNumberText::IncrementDigits(std::string digits)
{
    // The index is unsigned, so it is tested before it is decremented; the body still sees
    // position 0.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') {
            continue;
        }
        if (digits[i] == '9') {
            digits[i] = '0';
            continue;
        }
        ++digits[i];
        return digits;
    }
    // Reached when no digit absorbed the carry: "9.99" has become "0.00" by now and returns as
    // "10.00".
    return "1" + digits;
}

std::string InvariantNumberText::FormatFixedDigits(double value, int decimals)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The largest double has 309 digits before the point; with the point and up to 21 decimals the
    // text stays under 400 characters.
    char buffer[400];
    // A value can sit exactly half-way between two results only if it has at most
    // decimals + 1 binary digits after the point; then its text with one more decimal is
    // exact and the half is rounded away from zero by hand. Any other value has no tie,
    // so the correctly rounded text is also the away-from-zero one.
    double scaled = std::ldexp(value, decimals + 1);
    // If the scaling overflows, the value is far too large to have a fraction, so it can take the
    // tie path as well, where its extra digit is 0.
    bool mayTie = !std::isfinite(scaled) || scaled == std::trunc(scaled);
    if (!mayTie) {
        auto result = engine::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        return std::string(buffer, result.ptr);
    }
    // The sign is kept out of the text because IncrementDigits expects digits and a point; it
    // would treat a minus as a digit to raise.
    auto result =
        engine::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals + 1);
    std::string text(buffer, result.ptr);
    char last = text.back();
    text.pop_back();
    if (decimals == 0) {
        text.pop_back();  // the point
    }
    // The extra digit can only be 0 or 5 here, as a multiple of 1/2^n written with n decimals ends
    // in one of them. With two decimals, 0.125 is printed in full, loses its 5 and goes from
    // "0.12" to "0.13".
    if (last == '5') {
        text = IncrementDigits(text);
    }
    return std::signbit(value) ? "-" + text : text;
}

std::string InvariantNumberText::FormatFixed(double value, int decimals)
{
    std::string text = FormatFixedDigits(value, decimals);
    // Negative zero, and negative values that round to zero, have no sign.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string InvariantNumberText::FormatGeneral17(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    // Seventeen significant digits are enough for every finite double to read back as the same
    // value, at the price of texts such as "0.10000000000000001" for 0.1.
    auto result = engine::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

}  // namespace TeskWorks::Serialization
