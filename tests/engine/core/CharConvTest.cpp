// The browser build's own floating-point <charconv> forms must write and read exactly
// what the standard library does on the desktop: the stored number texts depend on it.
#include "engine/core/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fallback = engine::charconv_fallback;

// Returns the listed edge values first, among them both zeros, the smallest subnormal, the largest
// finite value and 2^53 + 1, which no double holds exactly. Random finite values then fill it up
// to 2000, and the fixed seed lets a failing value come back on the next run.
std::vector<double> SampleDoubles()
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  0.5,
                                  1.0,
                                  -1.0,
                                  1.5,
                                  2.0 / 3.0,
                                  1e-7,
                                  1e-300,
                                  5e-324,
                                  1e300,
                                  1.7976931348623157e308,
                                  123456789.0,
                                  4100.0,
                                  0.00015,
                                  1e15,
                                  1e16,
                                  9007199254740993.0,
                                  -2.5e-5,
                                  100.0};
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> bits;
    // Random bit patterns spread over the whole range of exponents, where a uniform real
    // distribution would crowd the large ones. Patterns that are infinite or NaN are dropped
    // without counting, so the loop ends at exactly 2000 finite values.
    while (values.size() < 2000) {
        const std::uint64_t b = bits(random);
        double d;
        std::memcpy(&d, &b, sizeof d);
        if (std::isfinite(d)) values.push_back(d);
    }
    return values;
}

// A negative precision picks the overload without one, which writes the shortest text that reads
// back as the same value.
std::string Std(double value, std::chars_format format, int precision = -1)
{
    char buffer[512];
    const auto r = precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value, format)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
    return std::string(buffer, r.ptr);
}

// Mirrors Std call for call, so any difference between the two strings comes from the fallback
// alone.
std::string Own(double value, std::chars_format format, int precision = -1)
{
    char buffer[512];
    const auto r = precision < 0 ? fallback::to_chars(buffer, buffer + sizeof buffer, value, format)
                                 : fallback::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, r.ptr);
}

TEST(CharConvFallback, WritesWhatTheStandardLibraryWrites)
{
    for (double value : SampleDoubles()) {
        SCOPED_TRACE(Std(value, std::chars_format::general, 17));
        EXPECT_EQ(Own(value, std::chars_format::scientific), Std(value, std::chars_format::scientific));
        EXPECT_EQ(Own(value, std::chars_format::general, 17), Std(value, std::chars_format::general, 17));
        // Below 1e20 a fixed text has at most 20 digits before the point. With 0 decimals the
        // samples 0.5 and 1.5 are exact ties, which round to the even digits 0 and 2.
        if (std::fabs(value) < 1e20) {
            for (int decimals : {0, 2, 7}) {
                EXPECT_EQ(Own(value, std::chars_format::fixed, decimals),
                          Std(value, std::chars_format::fixed, decimals));
            }
        }
    }
}

TEST(CharConvFallback, ShortestFormsReadBackAsTheSameValue)
{
    char buffer[64];
    for (double value : SampleDoubles()) {
        auto r = fallback::to_chars(buffer, buffer + sizeof buffer, value);
        double back = 0;
        ASSERT_EQ(fallback::from_chars(buffer, r.ptr, back).ec, std::errc{});
        EXPECT_EQ(back, value);
        // Doubles beyond the range of float become infinite here and are skipped, while tiny ones
        // become zero or subnormal and are still tested.
        const float f = static_cast<float>(value);
        if (!std::isfinite(f)) continue;
        r = fallback::to_chars(buffer, buffer + sizeof buffer, f);
        float fback = 0;
        ASSERT_EQ(fallback::from_chars(buffer, r.ptr, fback).ec, std::errc{});
        EXPECT_EQ(fback, f);
        // As short as the standard library's shortest form.
        const auto s = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::scientific);
        // Copied out at once, because the next call writes over the same buffer.
        const std::string standard(buffer, s.ptr);
        // The overload without a format must match the scientific form, so 1.5 is written as
        // 1.5e+00.
        r = fallback::to_chars(buffer, buffer + sizeof buffer, f);
        EXPECT_EQ(std::string(buffer, r.ptr), standard);
    }
}

TEST(CharConvFallback, ReadsLikeTheStandardLibrary)
{
    struct Case {
        const char* text;
        std::errc error;
        // Characters read from the start of the text: 12abc stops after 2. A number out of range
        // is still consumed whole, so 1e999 gives 5.
        std::size_t consumed;
    };
    const Case cases[] = {
        {"1.25", std::errc{}, 4},
        {"-0.5e3", std::errc{}, 6},
        {"12abc", std::errc{}, 2},
        {"", std::errc::invalid_argument, 0},
        {" 1", std::errc::invalid_argument, 0},
        {"+1", std::errc::invalid_argument, 0},
        {"x", std::errc::invalid_argument, 0},
        {"1e999", std::errc::result_out_of_range, 5},
        {"1e-999", std::errc::result_out_of_range, 6},
        {"4e-320", std::errc{}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // No case reads as 7, so a reader that reports success without storing a value is caught
        // by the comparison.
        double own = 7, standard = 7;
        const auto o = fallback::from_chars(text.data(), text.data() + text.size(), own);
        const auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
        EXPECT_EQ(o.ec, c.error);
        // The library is held to the same table, which shows that the expected errors are its real
        // behaviour.
        EXPECT_EQ(s.ec, c.error);
        if (c.error != std::errc::invalid_argument) {
            EXPECT_EQ(o.ptr - text.data(), static_cast<std::ptrdiff_t>(c.consumed));
        }
        // Only a successful read has a value to compare. 4e-320 belongs here: a subnormal result
        // is not an out of range error.
        if (c.error == std::errc{}) EXPECT_EQ(own, standard);
    }
}

}  // namespace
