/*
 * Writes and reads floating-point text over the C library, with the result types and error codes
 * of <charconv>. Writers format into a local buffer and hand it to Copy, which checks the caller's
 * range. Readers copy their range into a string first, as strtod needs a terminating zero.
 */
#include "engine/core/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::charconv_fallback {
namespace {

std::to_chars_result Copy(char* first, char* last, const char* text, int length)
{
    // Nothing is written on failure, and a negative length, which is how snprintf reports an
    // error, fails the same way. No terminating zero is added on success.
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

// Writes `value` with printf's %.<digits>e and returns the length.
int Scientific(char* buffer, std::size_t size, double value, int digits)
{
    return std::snprintf(buffer, size, "%.*e", digits, value);
}

// Tries ever more digits until the text reads back as the same value. 0.25 first gives "2e-01",
// which reads as 0.2, then "2.5e-01", which matches.
template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value)
{
    char buffer[64];
    // NaN never equals itself, so the loop's test could not recognise it. The sign is taken from
    // the sign bit, as comparisons with NaN are false.
    if (std::isnan(value)) return Copy(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
    if (std::isinf(value)) return Copy(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
    // Significant digits that always suffice to restore the type. The loop counts digits after the
    // point, one fewer, so it ends at 8 or 16.
    const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    int length = 0;
    for (int digits = 0; digits < maxDigits; ++digits) {
        length = Scientific(buffer, sizeof buffer, static_cast<double>(value), digits);
        T back{};
        // Read back in the value's own type: a float needs far fewer digits to match than its
        // widened double would.
        if constexpr (sizeof(T) == sizeof(float)) {
            back = std::strtof(buffer, nullptr);
        } else {
            back = std::strtod(buffer, nullptr);
        }
        if (back == value) break;
    }
    return Copy(first, last, buffer, length);
}

}  // namespace

std::to_chars_result to_chars(char* first, char* last, double value)
{
    return Shortest(first, last, value);
}

std::to_chars_result to_chars(char* first, char* last, float value)
{
    return Shortest(first, last, value);
}

std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format)
{
    return Shortest(first, last, value);  // only the scientific and the shortest forms are asked for
}

std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision)
{
    char buffer[400];
    int length = 0;
    switch (format) {
    case std::chars_format::fixed:
        length = std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
        break;
    case std::chars_format::scientific:
        length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        break;
    // Here precision counts significant digits, not digits after the point as in the two cases
    // above.
    default:
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        break;
    }
    return Copy(first, last, buffer, length);
}

// On any error value keeps what it held. On success ptr is just past the number, so "1.5abc" gives
// 1.5 and points at the 'a'.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value)
{
    // <charconv> takes no leading spaces or plus sign; strtod would.
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n') {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, last);
    // strtod sets errno on a range error but never clears it, so an older ERANGE would be mistaken
    // for this call's.
    errno = 0;
    char* end = nullptr;
    T parsed{};
    if constexpr (sizeof(T) == sizeof(float)) {
        parsed = std::strtof(text.c_str(), &end);
    } else {
        parsed = std::strtod(text.c_str(), &end);
    }
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    // The end pointer lies in the copy, so its offset is carried over to the caller's text.
    const char* stop = first + (end - text.c_str());
    // strtod also says ERANGE for a subnormal result, which <charconv> reads as it is:
    // out of range means an overflow or a value that underflows to zero.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc{}};
}

std::from_chars_result from_chars(const char* first, const char* last, double& value, std::chars_format)
{
    return FromChars(first, last, value);
}

std::from_chars_result from_chars(const char* first, const char* last, float& value, std::chars_format)
{
    return FromChars(first, last, value);
}

}  // namespace engine::charconv_fallback
