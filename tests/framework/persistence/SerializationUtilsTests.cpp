// Value codecs: the exact stored forms, what the readers accept, and the errors they raise.

#include "engine/core/Log.h"
#include "framework/persistence/SerializationUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TeskWorks::Serialization {
namespace {

using engine::Color;
using engine::Log;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using SU = SerializationUtils;

// Checks the value codecs by writing values to text, reading texts back and comparing both with
// exact expectations. Bad input ends in one of two ways: unreadable floats, doubles and decimals
// are logged and read as zero, while bad integers, bools, characters and vectors with too few
// components raise typed errors. The captured log is shared between tests, so SetUp empties it and
// loops that look for a message empty it again for each text. Fruit serves as a type the codecs
// refuse.
enum class Fruit { Apple, Pear };

class SerializationUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetConsoleOutput(false);
        // Several tests expect an error count of zero, so messages left by an earlier test must
        // not be counted.
        Log::ClearCaptured();
    }
};

TEST_F(SerializationUtilsTest, WritesTheStoredFormsExactly)
{
    EXPECT_EQ(SU::FromObjectToString(std::int64_t{250}), "250");
    EXPECT_EQ(SU::FromObjectToString(-3), "-3");
    EXPECT_EQ(SU::FromObjectToString(true), "True");
    EXPECT_EQ(SU::FromObjectToString(false), "False");
    // The float nearest to 0.1 is slightly above it; seven decimals hide the difference.
    EXPECT_EQ(SU::FromObjectToString(0.1f), "0.1000000");
    EXPECT_EQ(SU::FromObjectToString(2.0), "2.0000000");
    EXPECT_EQ(SU::FromObjectToString(1.5f), "1.5000000");
    EXPECT_EQ(SU::FromObjectToString(0.0f), "0.0000000");
    // The eighth decimal is 5 with more digits after it, so 3.14159265... goes up to 3.1415927.
    // The decimal type on the next line must give the same text.
    EXPECT_EQ(SU::FromObjectToString(3.14159265358979), "3.1415927");
    EXPECT_EQ(SU::FromObjectToString(Decimal::TryParse("3.14159265358979").value()), "3.1415927");
    EXPECT_EQ(SU::FromObjectToString(Vector3(1, 2, -0.5f)), "(1.0000000, 2.0000000, -0.5000000)");
    EXPECT_EQ(SU::FromObjectToString(Vector2(1, 2)), "(1.0000000, 2.0000000)");
    EXPECT_EQ(SU::FromObjectToString(Vector4(1, 2, 3, 4)), "(1.0000000, 2.0000000, 3.0000000, 4.0000000)");
    EXPECT_EQ(SU::FromObjectToString(Quaternion(0, 0, 0, 1)), "(0.0000000, 0.0000000, 0.0000000, 1.0000000)");
    EXPECT_EQ(SU::FromObjectToString(Color(1, 0, 0, 1)), "RGBA(1.0000000, 0.0000000, 0.0000000, 1.0000000)");
    EXPECT_EQ(SU::FromObjectToString(std::string("Default Value")), "Default Value");
    // An absent optional, nullptr and a null character pointer share one text, so a null pointer
    // is never read as a string.
    EXPECT_EQ(SU::FromObjectToString(std::optional<std::string>()), "Nil");
    EXPECT_EQ(SU::FromObjectToString(nullptr), "Nil");
    EXPECT_EQ(SU::FromObjectToString(static_cast<const char*>(nullptr)), "Nil");
    // A char16_t is written as the character itself, not as its numeric code.
    EXPECT_EQ(SU::FromObjectToString(u'A'), "A");
    EXPECT_EQ(SU::FromObjectToString(u'\u00e9'), "\u00e9");
    // The largest unsigned 64-bit value does not fit a signed type, and the 8-bit minimum below
    // must come out as a number, not as a character.
    EXPECT_EQ(SU::FromObjectToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(SU::FromObjectToString(std::numeric_limits<std::int8_t>::min()), "-128");
}

// Counted in units of the seventh decimal, 0.00390625 is 39062.5 and becomes 39063; rounding
// halves to even would give 39062. The decimal 0.00000005 is half a unit and becomes 1, and
// -2.00000015 is -20000001.5 units and becomes -20000002.
TEST_F(SerializationUtilsTest, RoundsHalvesAwayFromZero)
{
    // 1/256 lies exactly half-way between two seven-decimal texts.
    EXPECT_EQ(SU::FromObjectToString(0.00390625), "0.0039063");
    EXPECT_EQ(SU::FromObjectToString(-0.00390625f), "-0.0039063");
    // The rounding carries through all seven decimals into the integer part.
    EXPECT_EQ(SU::FromObjectToString(0.99999999), "1.0000000");
    EXPECT_EQ(SU::FromObjectToString(Decimal::TryParse("0.00000005").value()), "0.0000001");
    EXPECT_EQ(SU::FromObjectToString(Decimal::TryParse("-2.00000015").value()), "-2.0000002");
}

// Writes a value and reads it back as the same type T, comparing with ==. It therefore suits only
// values that survive seven decimals unchanged, and not NaN, which is unequal to itself.
template <class T>
void ExpectRoundTrip(const T& value)
{
    std::string text = SU::FromObjectToString(value);
    EXPECT_EQ(SU::FromStringToObject<T>(text), value) << "stored as '" << text << "'";
}

// The sign is decided after rounding. In units of the seventh decimal, -4e-8 is -0.4 and rounds to
// an unsigned zero, while -6e-8 is -0.6 and rounds to -1, so it keeps its minus.
TEST_F(SerializationUtilsTest, FloatsDoublesAndDecimalsShareOneSignRule)
{
    // Zero and every value that rounds to it have no sign; other negative values keep it.
    const struct {
        // The sources have different types, so the table holds the text already written instead of
        // the value.
        std::string written;
        const char* expected;
    } cases[] = {
        {SU::FromObjectToString(-0.0f), "0.0000000"},
        {SU::FromObjectToString(-0.0), "0.0000000"},
        {SU::FromObjectToString(Decimal::TryParse("-0.0").value()), "0.0000000"},
        {SU::FromObjectToString(-1e-9f), "0.0000000"},
        {SU::FromObjectToString(-4e-8), "0.0000000"},
        {SU::FromObjectToString(Decimal::TryParse("-0.00000004").value()), "0.0000000"},
        {SU::FromObjectToString(-6e-8f), "-0.0000001"},
        {SU::FromObjectToString(-6e-8), "-0.0000001"},
        {SU::FromObjectToString(Decimal::TryParse("-0.00000006").value()), "-0.0000001"},
        {SU::FromObjectToString(Vector3(-0.0f, 0, -2)), "(0.0000000, 0.0000000, -2.0000000)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST_F(SerializationUtilsTest, EverySupportedTypeRoundTrips)
{
    for (const char* text : {"", "Default Value", "{\"a\": [1, 2]}", "\u00fcber"}) {
        ExpectRoundTrip(std::string(text));
        // The empty string has to stay distinct from the missing one, which is tested separately
        // below.
        ExpectRoundTrip(std::optional<std::string>(text));
    }
    ExpectRoundTrip(std::optional<std::string>());
    ExpectRoundTrip(true);
    ExpectRoundTrip(false);
    // 0xD800 is half of a surrogate pair and no character on its own, but a char16_t can hold it,
    // so it must survive as well.
    for (char16_t c : {u'a', u'!', u' ', u'\u00e9', u'\u20ac', char16_t(0xD800)}) {
        ExpectRoundTrip(c);
    }
    // The argument only carries the type, which decltype recovers as T. The value 100 fits even
    // the narrowest type, whose maximum is 127.
    auto integers = [](auto zero) {
        using T = decltype(zero);
        for (T v : {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(0), T(1), T(100)}) {
            ExpectRoundTrip(v);
        }
    };
    integers(std::uint8_t{});
    integers(std::int8_t{});
    integers(std::int16_t{});
    integers(std::uint16_t{});
    integers(std::int32_t{});
    integers(std::uint32_t{});
    integers(std::int64_t{});
    integers(std::uint64_t{});
    // Apart from 0.1f these values are exact within seven decimals; the text of 0.1f still reads
    // back as the same float.
    for (float v : {0.0f, 1.5f, -0.25f, 1000.5f, 123456.125f, 0.1f}) {
        ExpectRoundTrip(v);
    }
    for (double v : {0.0, 2.0, -1234567.8125, 0.1234567}) {
        ExpectRoundTrip(v);
    }
    // The long number is the negated 2^96 - 1, the lowest value the decimal type takes here, and
    // 0.0000001 is the smallest step that seven decimals can store.
    for (const char* v : {"0", "1.5", "-79228162514264337593543950335", "0.0000001"}) {
        ExpectRoundTrip(Decimal::TryParse(v).value());
    }
    // The components are sums of powers of two with few decimals, so the exact comparison holds.
    ExpectRoundTrip(Vector2(1.5f, -2));
    ExpectRoundTrip(Vector3(1, 2, -0.5f));
    ExpectRoundTrip(Vector4(0.25f, -8, 16, 1024));
    ExpectRoundTrip(Color(1, 0.5f, 0.25f, 0.125f));
    Quaternion q(0.5f, -0.5f, 0.5f, 0.5f);
    // Compared field by field for exact equality instead of through ExpectRoundTrip; the negative
    // y shows that a sign is kept.
    Quaternion back = SU::FromStringToObject<Quaternion>(SU::FromObjectToString(q));
    EXPECT_EQ(back.x, q.x);
    EXPECT_EQ(back.y, q.y);
    EXPECT_EQ(back.z, q.z);
    EXPECT_EQ(back.w, q.w);
}

TEST_F(SerializationUtilsTest, SpecialFloatingValuesReadBack)
{
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        // Infinities equal themselves, so the helper works for them; NaN needs isnan below.
        ExpectRoundTrip(v);
        ExpectRoundTrip(static_cast<float>(v));
    }
    EXPECT_TRUE(std::isnan(SU::FromStringToObject<double>(SU::FromObjectToString(std::nan("")))));
    EXPECT_TRUE(std::isnan(SU::FromStringToObject<float>(SU::FromObjectToString(std::nanf("")))));
    // Reading these values must not pass through the logged fallback to zero.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
}

TEST_F(SerializationUtilsTest, FloatReaderAcceptsWhatEarlierVersionsWrote)
{
    struct Case {
        const char* text;
        double value;
    };
    // Commas in the integer part are dropped wherever they stand between digits, so "1,2,3" reads
    // as 123. Surrounding blanks, a leading plus and a missing digit on one side of the point are
    // accepted too.
    const Case cases[] = {
        {"1,000.5", 1000.5},  {"  2.5\t", 2.5},  {"1.5e3", 1500.0}, {"-1E-2", -0.01},
        {"+3", 3.0},          {".5", 0.5},       {"5.", 5.0},       {"1,2,3", 123.0},
        {"-0.5000000", -0.5}, {"2.5E+2", 250.0}, {"1e-50", 1e-50},  {"00012", 12.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SU::FromStringToObject<double>(c.text), c.value) << c.text;
        // As a float, 1e-50 is too small and becomes 0 on both sides of the comparison; the count
        // below shows that this is not logged as an error.
        EXPECT_FLOAT_EQ(SU::FromStringToObject<float>(c.text), static_cast<float>(c.value)) << c.text;
    }
    // 1e39 lies above the largest float, about 3.4e38. Too large a number becomes infinity with
    // its sign, and is not treated as unreadable.
    EXPECT_EQ(SU::FromStringToObject<float>("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(SU::FromStringToObject<double>("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
}

TEST_F(SerializationUtilsTest, UnreadableFloatsAreLoggedAndReadAsZero)
{
    // Among the refused forms are a comma before the first digit or after the point, an exponent
    // without digits, and a sign separated from its number.
    for (const char* text : {"abc", "", " ", "1.2.3", ",1", "1e", "1e+", "- 1", "1.5,0", "0x10", "1 2", "--1"}) {
        // Without this, a message left by the previous text would still be in the log when this
        // one is checked.
        Log::ClearCaptured();
        EXPECT_EQ(SU::FromStringToObject<float>(text), 0.0f) << text;
        EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Error, std::string("Can't parse float from value: '") + text + "'"))
            << text;
        // No second clearing is needed, because the message names the type and the double's entry
        // differs from the float's.
        EXPECT_EQ(SU::FromStringToObject<double>(text), 0.0) << text;
        EXPECT_TRUE(
            Log::ContainsCaptured(LogLevel::Error, std::string("Can't parse double from value: '") + text + "'"))
            << text;
    }
}

TEST_F(SerializationUtilsTest, DecimalReaderTakesTrailingSignsButNoExponent)
{
    EXPECT_EQ(SU::FromStringToObject<Decimal>("1,000.5"), Decimal::TryParse("1000.5").value());
    EXPECT_EQ(SU::FromStringToObject<Decimal>("5-"), Decimal(-5));
    // Blanks may stand before and after the trailing sign. The result equals -12.5, so the extra
    // zero in 12.50 does not affect equality.
    EXPECT_EQ(SU::FromStringToObject<Decimal>(" 12.50 - "), Decimal::TryParse("-12.5").value());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
    // "-5-" fails for having two signs. The last text is 2^96, one above the maximum, and is
    // logged and read as zero instead of raising OverflowError.
    for (const char* text : {"1e3", "-5-", "abc", "79228162514264337593543950336"}) {
        Log::ClearCaptured();
        EXPECT_EQ(SU::FromStringToObject<Decimal>(text), Decimal()) << text;
        EXPECT_TRUE(
            Log::ContainsCaptured(LogLevel::Error, std::string("Can't parse decimal from value: '") + text + "'"));
    }
}

TEST_F(SerializationUtilsTest, IntegerReadersAreStrict)
{
    EXPECT_EQ(SU::FromStringToObject<int>(" 42 "), 42);
    EXPECT_EQ(SU::FromStringToObject<int>("+7"), 7);
    EXPECT_EQ(SU::FromStringToObject<int>("-2147483648"), std::numeric_limits<int>::min());
    // A minus sign is allowed for an unsigned type as long as the value is zero; "-1" below is an
    // overflow, not a format error.
    EXPECT_EQ(SU::FromStringToObject<std::uint32_t>("-0"), 0u);
    EXPECT_EQ(SU::FromStringToObject<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // Grouping commas, a decimal point and exponents, which the float reader takes, are all format
    // errors here, for signed and unsigned types alike.
    for (const char* text : {"", " ", "12a", "1.0", "1,000", "- 1", "0x1F", "1e3", "++1"}) {
        EXPECT_THROW(SU::FromStringToObject<int>(text), FormatError) << text;
        EXPECT_THROW(SU::FromStringToObject<std::uint64_t>(text), FormatError) << text;
    }
    // A well-formed number outside the type's range raises a different error from a malformed one.
    // The cases sit one step past a limit, such as 2147483648 for int.
    EXPECT_THROW(SU::FromStringToObject<int>("2147483648"), OverflowError);
    EXPECT_THROW(SU::FromStringToObject<int>("-2147483649"), OverflowError);
    EXPECT_THROW(SU::FromStringToObject<std::uint32_t>("-1"), OverflowError);
    EXPECT_THROW(SU::FromStringToObject<std::uint8_t>("256"), OverflowError);
    EXPECT_THROW(SU::FromStringToObject<std::int8_t>("-129"), OverflowError);
    EXPECT_THROW(SU::FromStringToObject<std::uint64_t>("18446744073709551616"), OverflowError);
    // With 26 digits the number exceeds any 64-bit type, and still has to count as an overflow.
    EXPECT_THROW(SU::FromStringToObject<std::int64_t>("99999999999999999999999999"), OverflowError);
}

TEST_F(SerializationUtilsTest, BoolAndCharacterReadersAreStrict)
{
    // Letter case and surrounding blanks are ignored, but "1" is not taken as true.
    EXPECT_TRUE(SU::FromStringToObject<bool>(" true "));
    EXPECT_FALSE(SU::FromStringToObject<bool>("FALSE"));
    for (const char* text : {"yes", "1", "", "Tru", "True False"}) {
        EXPECT_THROW(SU::FromStringToObject<bool>(text), FormatError) << text;
    }
    EXPECT_EQ(SU::FromStringToObject<char16_t>("A"), u'A');
    // A blank is a value of its own, so this reader must not trim; that is also why " A" is
    // refused below.
    EXPECT_EQ(SU::FromStringToObject<char16_t>(" "), u' ');
    // Exactly one UTF-16 unit is required. The four-byte sequence encodes a code point above
    // 0xFFFF, which needs two units, and "\xC3" is a UTF-8 lead byte without its continuation.
    for (const char* text : {"", "AB", " A", "\xF0\x9F\x98\x80", "\xC3"}) {
        EXPECT_THROW(SU::FromStringToObject<char16_t>(text), FormatError) << text;
    }
}

TEST_F(SerializationUtilsTest, NilIsTheMissingString)
{
    EXPECT_EQ(SU::FromStringToObject<std::optional<std::string>>("Nil"), std::nullopt);
    EXPECT_EQ(SU::FromStringToObject<std::optional<std::string>>(""), std::string());
    // A plain std::string has no missing state, so "Nil" reads as empty. The match is
    // case-sensitive: "nil" below is ordinary text.
    EXPECT_EQ(SU::FromStringToObject<std::string>("Nil"), "");
    EXPECT_EQ(SU::FromStringToObject<std::string>("nil"), "nil");
}

TEST_F(SerializationUtilsTest, VectorReaderDropsWhateverEnclosesTheComponents)
{
    EXPECT_EQ(SU::FromStringToVector3("(1.0000000, 2.0000000, 3.0000000)"), Vector3(1, 2, 3));
    // One character is dropped at each end without checking what it is, and blanks after the
    // commas are optional.
    EXPECT_EQ(SU::FromStringToVector3("[1,2,3]"), Vector3(1, 2, 3));
    // Each of these quotation marks takes two bytes in UTF-8, so the reader has to drop whole
    // characters, not single bytes.
    EXPECT_EQ(SU::FromStringToVector3("\u00ab1, 2, 3\u00bb"), Vector3(1, 2, 3));
    // Components beyond those the type needs are ignored.
    EXPECT_EQ(SU::FromStringToVector2("(1, 2, 3, 4)"), Vector2(1, 2));
    // A colour loses five characters in front, the length of "RGBA(", and one at the end, whatever
    // they are.
    EXPECT_EQ(SU::FromStringToColor("xxxxx1,2,3,4)"), Color(1, 2, 3, 4));
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);

    // A component that is not a number is logged and read as 0; the others still count.
    EXPECT_EQ(SU::FromStringToVector2("(abc, 2)"), Vector2(0, 2));
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Error, "Can't parse float from value: 'abc'"));
}

// Which error comes depends on where reading stops. If the text is too short to drop the enclosing
// characters, it is a RangeError: "(" has one character where two are needed, and "RGBA(" has five
// where six are needed. If that step works but too few components remain, as with "()" or "(1, 2)"
// for three, it is an IndexError.
TEST_F(SerializationUtilsTest, ShortVectorTextsRaiseIndexAndRangeErrors)
{
    EXPECT_THROW(SU::FromStringToVector3("(1, 2)"), IndexError);
    EXPECT_THROW(SU::FromStringToVector2("()"), IndexError);
    EXPECT_THROW(SU::FromStringToVector4("(1, 2, 3)"), IndexError);
    EXPECT_THROW(SU::FromStringToQuaternion("(1, 2, 3)"), IndexError);
    EXPECT_THROW(SU::FromStringToColor("RGBA()"), IndexError);
    EXPECT_THROW(SU::FromStringToColor("RGBA(1, 2, 3)"), IndexError);
    EXPECT_THROW(SU::FromStringToVector2(""), RangeError);
    EXPECT_THROW(SU::FromStringToVector3("("), RangeError);
    EXPECT_THROW(SU::FromStringToColor("RGBA("), RangeError);
    EXPECT_THROW(SU::FromStringToColor(""), RangeError);
}

TEST_F(SerializationUtilsTest, CollectionsJoinAndSplitAtHash)
{
    std::vector<Vector3> vectors{{1, 2, 3}, {0, -0.5f, 0}};
    EXPECT_EQ(SU::FromCollectionToString(vectors),
              "(1.0000000, 2.0000000, 3.0000000)#(0.0000000, -0.5000000, 0.0000000)");
    EXPECT_EQ(SU::FromStringToArray<Vector3>(SU::FromCollectionToString(vectors)), vectors);
    // An empty collection and an empty text stand for each other, so no element is read from "".
    EXPECT_EQ(SU::FromCollectionToString(std::vector<int>{}), "");
    EXPECT_TRUE(SU::FromStringToList<Color>("").empty());
    // The trailing separators yield empty pieces, which are skipped instead of being read as
    // colours.
    EXPECT_EQ(SU::FromStringToList<Color>("RGBA(1.0000000, 0.0000000, 0.0000000, 1.0000000)##"),
              std::vector<Color>{Color(1, 0, 0, 1)});

    std::vector<int> numbers{3, -1, 0, 250};
    EXPECT_EQ(SU::FromCollectionToString(numbers), "3#-1#0#250");
    EXPECT_EQ(SU::FromStringToList<int>("3#-1#0#250"), numbers);
    // std::vector<bool> hands out proxy objects instead of real bools, so the writer has to treat
    // its elements as bool explicitly or by conversion.
    std::vector<bool> flags{true, false};
    EXPECT_EQ(SU::FromCollectionToString(flags), "True#False");
    EXPECT_EQ(SU::FromStringToArray<bool>("True#False"), flags);

    // Empty strings do not come back, and a "#" inside a string splits it.
    std::vector<std::string> strings{"a", "", "b#c"};
    EXPECT_EQ(SU::FromCollectionToString(strings), "a##b#c");
    // The split gives "a", "", "b" and "c"; the empty piece is dropped, which leaves three strings
    // that are not the three written.
    EXPECT_EQ(SU::FromStringToArray<std::string>("a##b#c"), (std::vector<std::string>{"a", "b", "c"}));

    // An element's own error passes through to the caller, and no partial array is returned.
    EXPECT_THROW(SU::FromStringToArray<int>("1#x"), FormatError);
}

TEST_F(SerializationUtilsTest, UnsupportedTypesAreRefusedBothWays)
{
    try {
        SU::FromObjectToString(Fruit::Pear);
        FAIL() << "expected NotSupportedError";
    } catch (const NotSupportedError& error) {
        // The message carries the full type name, so moving Fruit or renaming a namespace changes
        // the expected text.
        EXPECT_STREQ(error.what(), "Type 'TeskWorks::Serialization::(anonymous namespace)::Fruit' is not supported.");
    }
    EXPECT_THROW(SU::FromStringToObject<Fruit>("Pear"), NotSupportedError);
    // char is refused although char16_t is supported, which keeps the two character types apart.
    EXPECT_THROW(SU::FromCollectionToString(std::vector<char>{'a'}), NotSupportedError);
    EXPECT_THROW(SU::FromStringToArray<char>("a"), NotSupportedError);
    EXPECT_THROW(SU::CompareValueWithSerializedValue(Fruit::Apple, Fruit::Apple), NotSupportedError);
    // An empty collection has no element to refuse, as an unsupported element type
    // only shows when an element is written.
    EXPECT_EQ(SU::FromCollectionToString(std::vector<char>{}), "");

    EXPECT_TRUE(SU::IsTypeSupported(typeid(int)));
    EXPECT_TRUE(SU::IsTypeSupported(typeid(Color)));
    EXPECT_TRUE(SU::IsTypeSupported(typeid(Decimal)));
    // Here support is asked by typeid at run time, and an unsupported type gives false instead of
    // an exception.
    EXPECT_FALSE(SU::IsTypeSupported(typeid(Fruit)));
    EXPECT_FALSE(SU::IsTypeSupported(typeid(char)));
    EXPECT_FALSE(SU::IsTypeSupported(typeid(std::vector<int>)));
    // The template form answers at compile time, so a wrong answer stops the build.
    static_assert(SU::IsTypeSupported<char16_t>() && !SU::IsTypeSupported<wchar_t>());
}

TEST_F(SerializationUtilsTest, ComparesCurrentValuesWithValuesReadBack)
{
    // Single floats are compared exactly: 0.12345678f differs from what its seven-decimal text
    // reads back as.
    EXPECT_FALSE(SU::CompareValueWithSerializedValue(0.12345678f, SU::FromStringToObject<float>("0.1234568")));
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(250, 250));
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(std::optional<std::string>(), std::optional<std::string>()));
    Vector3 v(0.12345678f, 0, 0);
    // The same number inside a vector counts as equal, so vectors tolerate the loss from rounding
    // to seven decimals. The gap of about 0.00004 in the next check is too large.
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(v, SU::FromStringToVector3(SU::FromVector3ToString(v))));
    EXPECT_FALSE(SU::CompareValueWithSerializedValue(v, Vector3(0.1235f, 0, 0)));
    Color c(0.33333333f, 1, 0, 1);
    // A third also comes back slightly changed from its text, so colours need the same tolerance.
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(c, SU::FromStringToColor(SU::FromColorToString(c))));
    Quaternion q(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(q, q));
    // A quaternion and its negation describe the same rotation, but the comparison goes by
    // components and reports a difference.
    EXPECT_FALSE(SU::CompareValueWithSerializedValue(q, Quaternion(-0.5f, -0.5f, -0.5f, -0.5f)));
}

}  // namespace
}  // namespace TeskWorks::Serialization
