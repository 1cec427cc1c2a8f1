// Culture-independent number texts and the decimal type behind the codecs.

#include "framework/persistence/Decimal.h"
#include "framework/persistence/InvariantNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TeskWorks::Serialization {
namespace {

// Pins down the exact texts that numbers become and the texts accepted back, without regard to the
// system's locale. The tests cover fixed decimals, the form with 17 significant digits, the
// special floating-point values, and a decimal type with up to 28 decimals. They concentrate on
// the edges: halves, signs on zero, the largest values and refused input.
TEST(InvariantNumberTextTest, FixedTextRoundsTheExactBinaryValue)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Halves round away from zero, so 2.5 gives 3 and -0.5 gives -1. The double nearest to 1.005
    // lies slightly below it, so two decimals give 1.00, while 0.125 is exact and gives 0.13.
    const Case cases[] = {
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {2.5, 0, "3"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},
        {9.9999999, 7, "9.9999999"},
        {99.99999995, 7, "100.0000000"},
        {1e20, 1, "100000000000000000000.0"},
        {-0.0, 7, "0.0000000"},  // no sign on a text of zeros
        {1.0 / 3.0, 7, "0.3333333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvariantNumberText::FormatFixed(c.value, c.decimals), c.text) << c.value;
    }
    // The largest double has 309 digits before the point; the point and seven decimals add 8.
    EXPECT_EQ(InvariantNumberText::FormatFixed(std::numeric_limits<double>::max(), 7).size(), 309u + 8u);
}

TEST(InvariantNumberTextTest, General17Form)
{
    EXPECT_EQ(InvariantNumberText::FormatGeneral17(7.0), "7");
    EXPECT_EQ(InvariantNumberText::FormatGeneral17(0.1), "0.10000000000000001");
    EXPECT_EQ(InvariantNumberText::FormatGeneral17(1e20), "1E+20");
    // Seventeen digits expose the binary value, and the exponent has a sign and at least two
    // digits.
    EXPECT_EQ(InvariantNumberText::FormatGeneral17(1e-5), "1.0000000000000001E-05");
    EXPECT_EQ(InvariantNumberText::FormatGeneral17(-2147483648.0), "-2147483648");
    EXPECT_EQ(InvariantNumberText::FormatGeneral17(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(InvariantNumberTextTest, ReadsSpecialValuesCaseInsensitively)
{
    EXPECT_EQ(InvariantNumberText::ReadDouble(" -infinity "), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(InvariantNumberText::ReadFloat("+Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(InvariantNumberText::ReadDouble("nan").value()));
    // The short form is refused; infinity has to be spelled out.
    EXPECT_FALSE(InvariantNumberText::ReadDouble("inf").has_value());
}

TEST(DecimalTest, ParsesFormatsAndComparesByValue)
{
    EXPECT_EQ(Decimal::TryParse("1.50").value(), Decimal::TryParse("1.5").value());
    EXPECT_EQ(Decimal::TryParse("-0").value(), Decimal());
    // This is 2^96 - 1, the largest value of a 96-bit integer, and one more is refused.
    EXPECT_EQ(Decimal::TryParse("79228162514264337593543950335")->ToFixed(0), "79228162514264337593543950335");
    EXPECT_FALSE(Decimal::TryParse("79228162514264337593543950336").has_value());
    // Digits past the 28th decimal are rounded away.
    EXPECT_EQ(Decimal::TryParse("0.00000000000000000000000000006")->ToFixed(28), "0.0000000000000000000000000001");
    EXPECT_EQ(Decimal::TryParse("-0.00000001")->ToFixed(7), "0.0000000");
    EXPECT_EQ(Decimal(-42).ToFixed(2), "-42.00");
    // The smallest 64-bit integer has no positive counterpart in its own type, so its magnitude
    // cannot be had by plain negation.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToFixed(0), "-9223372036854775808");
    EXPECT_DOUBLE_EQ(Decimal::TryParse("12.25")->ToDouble(), 12.25);
    EXPECT_FALSE(Decimal::TryParse("1.2e3").has_value());
}

}  // namespace
}  // namespace TeskWorks::Serialization
