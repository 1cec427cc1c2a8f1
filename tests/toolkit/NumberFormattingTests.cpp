// Number abbreviations, double conversions and the array maximum.

#include "framework/persistence/SerializationErrors.h"
#include "toolkit/LongInt.h"
#include "toolkit/LongMax.h"
#include "toolkit/NumberUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace TeskWorks {
namespace {

// Checks number text in both directions with tables and single values. The Minify functions of
// LongInt cut digits off and never round up in these cases, whereas DToStrMinified rounds and
// groups by thousands until it reaches a million. DToStr writes enough digits for StrToD to
// restore the value. The remaining tests cover range helpers and the array maximum, including
// infinities and empty input.
TEST(LongIntTest, MinifyDoubleTruncatesToThreeDigitsAndASuffix)
{
    struct Case {
        double value;
        const char* text;
    };
    // Three digits are kept in total, so decimals shrink as the whole part grows: 1.23K, 12.3K,
    // 123K. Cutting turns 1005 into 1.00K, and 999999 stays 999K instead of becoming 1.00M.
    const Case cases[] = {
        {0, "0"},           {7, "7"},         {999, "999"},      {1000, "1.00K"},    {1005, "1.00K"},
        {1234, "1.23K"},    {12345, "12.3K"}, {123456, "123K"},  {1234567, "1.23M"}, {999999, "999K"},
        {2500000, "2.50M"}, {1e9, "1.00B"},   {4.2e12, "4.20T"}, {1e15, "1.00Q"},    {1e18, "1.00aa"},
        {5e93, "5.00zz"},   {1e96, "1.00??"}, {0.5, "0"},        {1e-10, "0"},       {-1234, "-1.23K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LongInt::MinifyDouble(c.value), c.text) << c.value;
    }
    EXPECT_EQ(LongInt::MinifyDoubleDollar(2500000), "$2.50M");
    EXPECT_EQ(LongInt::MinifyDouble(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(LongInt::MinifyDouble(std::nan("")), "NaN");
    // The index is the power of ten divided by three: 1e18 uses 18 / 3 = 6, 5e93 uses 31, and 1e96
    // uses 32, the entry for values past the last letters.
    EXPECT_EQ(LongInt::ShortNumbers[6], "aa");
    EXPECT_EQ(LongInt::ShortNumbers[31], "zz");
    EXPECT_EQ(LongInt::ShortNumbers[32], "??");
}

TEST(LongIntTest, DigitsAreExactWhereBinaryFractionsWouldFallShort)
{
    struct Case {
        double value;
        const char* minified;
        const char* sixDigits;
    };
    // 4100 / 1000 is 4.1, which a double holds slightly too small; multiplying by 100 and cutting
    // can then give 409 and the text 4.09K. The rows just below and at a power of a thousand check
    // that the suffix changes exactly there.
    const Case cases[] = {
        {4100, "4.10K", "4.100K"},
        {1150, "1.15K", "1.150K"},
        {8200, "8.20K", "8.200K"},
        {4100000, "4.10M", "4.100M"},
        {1010, "1.01K", "1.010K"},
        {9990, "9.99K", "9.990K"},
        {57300, "57.3K", "57.300K"},
        {999999999999999, "999T", "999.999T"},
        {1000000000000000, "1.00Q", "1.000Q"},
        {999, "999", "999"},
        {1001, "1.00K", "1.001K"},
        {9999, "9.99K", "9.999K"},
        {10000, "10.0K", "10.000K"},
        {99999, "99.9K", "99.999K"},
        {100000, "100K", "100.000K"},
        {999999, "999K", "999.999K"},
        {1000000, "1.00M", "1.000M"},
        {1000001, "1.00M", "1.000M"},
        {999999999, "999M", "999.999M"},
        {1e9, "1.00B", "1.000B"},
        {999.99, "999", "999"},
        {1000.5, "1.00K", "1.000K"},
    };
    for (const Case& c : cases) {
        // Fixed notation prints the failing value in full, since the default six digits would show
        // 999999999 as 1e+09.
        EXPECT_EQ(LongInt::MinifyDouble(c.value), c.minified) << std::fixed << c.value;
        EXPECT_EQ(LongInt::Minify6DigitsDouble(c.value), c.sixDigits) << std::fixed << c.value;
    }
}

TEST(LongIntTest, Minify6DigitsKeepsThreeDecimals)
{
    EXPECT_EQ(LongInt::Minify6DigitsDouble(1234567), "1.234M");
    EXPECT_EQ(LongInt::Minify6DigitsDouble(1000), "1.000K");
    EXPECT_EQ(LongInt::Minify6DigitsDouble(123456), "123.456K");
    // The number of decimals does not depend on the whole part here: 12005 keeps its 5, which
    // MinifyDouble would cut to 12.0K. Below a thousand there are no decimals.
    EXPECT_EQ(LongInt::Minify6DigitsDouble(12005), "12.005K");
    EXPECT_EQ(LongInt::Minify6DigitsDouble(999), "999");
}

TEST(NumberUtilsTest, TextForms)
{
    EXPECT_EQ(NumberUtils::DToStr(7), "7");
    // Seventeen significant digits are enough to get the same double back, which the round trip
    // below relies on.
    EXPECT_EQ(NumberUtils::DToStr(0.1), "0.10000000000000001");
    EXPECT_EQ(NumberUtils::DToStr(1e20), "1E+20");
    EXPECT_DOUBLE_EQ(NumberUtils::StrToD(NumberUtils::DToStr(0.1)), 0.1);
    // Empty and null text count as zero, but text of only a space is a format error.
    EXPECT_EQ(NumberUtils::StrToD(""), 0.0);
    EXPECT_EQ(NumberUtils::StrToD(static_cast<const char*>(nullptr)), 0.0);
    EXPECT_EQ(NumberUtils::StrToD(" 1,000.5 "), 1000.5);
    EXPECT_EQ(NumberUtils::StrToD("2E+3"), 2000.0);
    EXPECT_THROW(NumberUtils::StrToD("abc"), Serialization::FormatError);
    EXPECT_THROW(NumberUtils::StrToD(" "), Serialization::FormatError);

    // A million is where grouping gives way to the suffix form. The negative value below stays
    // grouped although its size is above a million.
    EXPECT_EQ(NumberUtils::DToStrMinified(999999), "999,999");
    EXPECT_EQ(NumberUtils::DToStrMinified(1000000), "1.00M");
    EXPECT_EQ(NumberUtils::DToStrMinified(1234.5), "1,235");
    EXPECT_EQ(NumberUtils::DToStrMinified(-1234567.4), "-1,234,567");
    EXPECT_EQ(NumberUtils::DToStrMinified(12), "12");
}

TEST(NumberUtilsTest, ClampCaptureRemap)
{
    EXPECT_EQ(NumberUtils::Clamp(5, 0, 3), 3);
    EXPECT_EQ(NumberUtils::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(NumberUtils::Clamp(2, 0, 3), 2);
    EXPECT_EQ(NumberUtils::Capture(-std::numeric_limits<double>::infinity()), std::numeric_limits<double>::max());
    EXPECT_EQ(NumberUtils::Capture(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::max());
    EXPECT_EQ(NumberUtils::Capture(-3.5), -3.5);
    EXPECT_TRUE(NumberUtils::IsInfinity(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(NumberUtils::IsInfinity(std::numeric_limits<double>::max()));
    // 5 lies halfway through 0 to 10, giving 100 + 0.5 × 100; 20 lies at twice the range, giving
    // 100 + 2 × 100.
    EXPECT_FLOAT_EQ(NumberUtils::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(NumberUtils::Remap(20, 0, 10, 100, 200), 300);  // not clamped
}

TEST(LongMaxTest, LargestElementOrTheSmallestValue)
{
    EXPECT_EQ(LongMax::Max(std::vector<std::int64_t>{3, -7, 12, 0}), 12);
    EXPECT_EQ(LongMax::Max(std::vector<std::int64_t>{}), std::numeric_limits<std::int64_t>::min());
    // With only negative elements, a search that started from zero would wrongly return zero.
    EXPECT_EQ(LongMax::Max(std::vector<double>{-3.5, -1.25}), -1.25);
    // The lowest double is minus max(); numeric_limits<double>::min() is the smallest positive
    // normal value.
    EXPECT_EQ(LongMax::Max(std::vector<double>{}), -std::numeric_limits<double>::max());
}

}  // namespace
}  // namespace TeskWorks
