/*
 * Turns a double into a short text by working on its decimal digits, not by dividing, so no binary
 * rounding error can change a digit. The public methods first hand the value to TryMinifySpecial,
 * which answers for everything that is not finite and at least 1. The rest goes to
 * MinifyWithDigitsCount or MinifySixDigits, which read the digits through DecimalDigits and derive
 * the group size and the suffix from the count of integer digits. That order matters, because
 * DecimalDigits can only parse finite numbers. No state is kept between calls apart from the
 * constant suffix table.
 */
#include "toolkit/LongInt.h"

#include "engine/core/CharConv.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace TeskWorks {
namespace {

constexpr int GroupDigits = 3;

// Restores the zeros that an integer loses in front: decimals 5 with width 3 become "005", so 1005
// reads "1.005K" and not "1.5K". A number already wide enough comes back whole.
std::string ZeroPadded(long long value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return digits;
}

long long PowerOfTen(int exponent)
{
    long long power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// The decimal digits of a finite value of at least 1, as the shortest text that reads
// back as the same double (4100 is "41" and 10^3, never 4099.99...), so every digit taken
// from it is exact.
struct DecimalDigits {
    std::string significant;  // no leading zeros
    int exponent = 0;  // power of ten of the first significant digit

    // Splits scientific text such as "4.1e+03" into the digits "41" and the exponent 3. An
    // infinity or not-a-number has no 'e' in its text, so such values must be filtered out before.
    explicit DecimalDigits(double value)
    {
        std::array<char, 64> text{};
        const auto result =
            engine::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
        const std::string_view written(text.data(), static_cast<size_t>(result.ptr - text.data()));
        const size_t e = written.find('e');
        for (char c : written.substr(0, e)) {
            if (c != '.') significant.push_back(c);
        }
        // from_chars does not accept a leading plus sign, so it is stepped over; a minus sign
        // would be parsed.
        engine::from_chars(written.data() + e + 1 + (written[e + 1] == '+' ? 1 : 0), written.data() + written.size(),
                           exponent);
    }

    // The integer formed by the first `count` digits of the integer part.
    long long Leading(int count) const
    {
        long long number = 0;
        for (int i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>(i);
            // Digits past the end of the shortest text are zeros of the number itself: for 4100
            // the text holds only "41", and the first three digits give 410.
            number = number * 10 + (at < significant.size() ? significant[at] - '0' : 0);
        }
        return number;
    }
};

}  // namespace

const std::array<std::string_view, 33> LongInt::ShortNumbers{
    "",   "K",  "M",  "B",  "T",  "Q",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
    "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz", "??"};

int LongInt::GetLength(double value)
{
    // Written as a negated comparison so that not-a-number also takes this branch and never
    // reaches the digit parser.
    if (!(value >= 1.0)) {
        return 1;
    }
    return DecimalDigits(value).exponent + 1;
}

int LongInt::GetPower(int digitsCount, int length)
{
    // A full leading group leaves no remainder and must count as a whole group, not as an empty
    // one. With groups of three, length 5 gives 3 (two leading digits), and length 6 also gives 3
    // (three leading digits).
    int remainder = length % digitsCount;
    return remainder == 0 ? length - digitsCount : length - remainder;
}

std::string_view LongInt::GetNumberName(int length)
{
    // Subtracting 1 keeps a full group with its own suffix: lengths 4 to 6 all give index 1, "K",
    // and length 7 gives 2, "M". The clamps keep the index inside the table, so 97 digits or more
    // share the last entry.
    int index = (length - 1) / GroupDigits;
    if (index < 0) index = 0;
    if (index > 32) index = 32;
    return ShortNumbers[static_cast<size_t>(index)];
}

bool LongInt::TryMinifySpecial(double value, std::string (*minify)(double), std::string& text)
{
    // Not-a-number has to be tested first: it fails every comparison below and would be reported
    // as an ordinary number.
    if (std::isnan(value)) {
        text = "NaN";
    } else if (std::isinf(value)) {
        text = value > 0 ? "Infinity" : "-Infinity";
    } else if (value < 0) {
        // The minify argument is the calling method itself, run once more on the positive
        // magnitude. The sign stays even when that shows as zero: -0.5 gives "-0".
        text = "-" + minify(-value);
    } else if (value < 1) {
        text = "0";
    } else {
        return false;
    }
    return true;
}

std::string LongInt::MinifyWithDigitsCount(double value, int digitsCount)
{
    const DecimalDigits digits(value);
    const int length = GetLength(value);
    const int remainder = length % digitsCount;
    const int leadingCount = length - GetPower(digitsCount, length);
    const long long leading = digits.Leading(leadingCount);
    if (length > digitsCount && remainder != 0) {
        const int decimalsCount = digitsCount - remainder;
        // Removes the leading group from the first digitsCount digits. For 12345 these are 123,
        // the leading group is 12 and one decimal is left, so 123 - 12 * 10 = 3 and the text is
        // "12.3K".
        const long long decimals = digits.Leading(digitsCount) - leading * PowerOfTen(decimalsCount);
        return std::to_string(leading) + "." + ZeroPadded(decimals, decimalsCount) + std::string(GetNumberName(length));
    }
    return std::to_string(leading) + std::string(GetNumberName(length));
}

std::string LongInt::MinifySixDigits(double value)
{
    const DecimalDigits digits(value);
    const int length = GetLength(value);
    const int leadingCount = length - GetPower(GroupDigits, length);
    const long long leading = digits.Leading(leadingCount);
    if (length > GroupDigits) {
        // The three digits after the leading group: 1234567 has the leading group 1 and the first
        // four digits 1234, so 1234 - 1 * 1000 = 234. Unlike in MinifyWithDigitsCount, a full
        // leading group gets decimals too: 123456 gives "123.456K".
        const long long next = digits.Leading(leadingCount + GroupDigits) - leading * 1000;
        return std::to_string(leading) + "." + ZeroPadded(next, GroupDigits) + std::string(GetNumberName(length));
    }
    return std::to_string(leading) + std::string(GetNumberName(length));
}

std::string LongInt::MinifyDouble(double value)
{
    std::string text;
    if (TryMinifySpecial(value, &MinifyDouble, text)) {
        return text;
    }
    return MinifyWithDigitsCount(value, GroupDigits);
}

std::string LongInt::MinifyDoubleDollar(double value)
{
    return "$" + MinifyDouble(value);
}

std::string LongInt::Minify6DigitsDouble(double value)
{
    std::string text;
    if (TryMinifySpecial(value, &Minify6DigitsDouble, text)) {
        return text;
    }
    return MinifySixDigits(value);
}

}  // namespace TeskWorks
