/*
 * Holds the non-template half of the codec: the header's templates pick a function here by type,
 * and these turn a single value into text or back. Integers are scanned into sign and magnitude
 * first and checked against their type's range afterwards. Vectors and colours are unwrapped,
 * split at commas and read float by float. Unreadable floating-point and decimal texts are logged
 * and become zero, while other bad texts throw. Apart from one constant table of types, no state
 * is kept between calls.
 */
#include "framework/persistence/SerializationUtils.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeNames.h"
#include "framework/persistence/InvariantNumberText.h"
#include "framework/persistence/Utf8Text.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_set>

namespace TeskWorks::Serialization {

namespace {

// Whether the text, without white space around it, equals the word ignoring case.
bool TrimmedEqualsIgnoreCase(std::string_view text, std::string_view word)
{
    while (!text.empty() && InvariantNumberText::IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && InvariantNumberText::IsWhiteSpace(text.back())) text.remove_suffix(1);
    // Equal lengths are required before the loop, which uses one index for both texts.
    if (text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        char a = text[i];
        char b = word[i];
        // Only ASCII letters are folded, so the result does not depend on the locale.
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) {
            return false;
        }
    }
    return true;
}

// An integer text taken apart: sign and magnitude, or nothing when the text is not
// "optional white space, optional sign, digits, optional white space". `overflow` is
// set when the magnitude does not fit 64 bits.
struct IntegerText {
    bool negative = false;
    unsigned long long magnitude = 0;
    bool overflow = false;
};

// Only the form and the 64-bit limit are judged here; the type's own range is left to the callers.
// For example " -42 " gives negative with magnitude 42.
std::optional<IntegerText> ScanInteger(std::string_view text)
{
    IntegerText result;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && InvariantNumberText::IsWhiteSpace(text[i])) ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    size_t digitsStart = i;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. With magnitude
        // 1844674407370955161 a digit 5 still fits and gives 18446744073709551615, the 64-bit
        // maximum, but a digit 6 sets overflow.
        if (result.magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10) {
            // Scanning goes on after an overflow, so that a long number followed by a letter is
            // still reported as malformed and not as out of range. The flag also stops later
            // digits from being added to the frozen magnitude.
            result.overflow = true;
        } else if (!result.overflow) {
            result.magnitude = result.magnitude * 10 + digit;
        }
    }
    // No digit was read, as with an empty text or a lone sign.
    if (i == digitsStart) {
        return std::nullopt;
    }
    while (i < n && InvariantNumberText::IsWhiteSpace(text[i])) ++i;
    // Something other than white space follows the digits, as in "12a" or "1 2".
    if (i != n) {
        return std::nullopt;
    }
    return result;
}

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// Being noreturn, this lets callers dereference the scan result right after their check.
[[noreturn]] void ThrowIntegerFormat(std::string_view text, const char* typeName)
{
    throw FormatError("Can't parse " + std::string(typeName) + " from value: " + Quoted(text));
}

[[noreturn]] void ThrowIntegerOverflow(std::string_view text, const char* typeName)
{
    throw OverflowError("Value " + Quoted(text) + " is too large or too small for " + std::string(typeName));
}

// The pieces between commas, empty ones kept.
std::vector<std::string_view> SplitAtCommas(std::string_view text)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            // The rest after the last comma is a piece too, so the result is never empty: "1,,2"
            // gives "1", an empty piece and "2", and an empty text gives one empty piece.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// Reads `count` float components from a vector or colour text after dropping its
// enclosing characters.
template <size_t Count>
std::array<float, Count> ReadComponents(std::string_view value, size_t dropFront, const char* what,
                                        float (*parse)(std::string_view))
{
    // Counts characters, not bytes, to match DropCharacters below. The enclosing characters alone
    // pass this test: "()" leaves an empty middle, which splits into one piece and fails the
    // component count instead.
    if (Utf8Text::CountCharacters(value) < dropFront + 1) {
        throw RangeError("Text " + Quoted(value) + " is too short for a " + std::string(what));
    }
    std::vector<std::string_view> pieces = SplitAtCommas(Utf8Text::DropCharacters(value, dropFront, 1));
    if (pieces.size() < Count) {
        throw IndexError("Text " + Quoted(value) + " has " + std::to_string(pieces.size()) + " components where a " +
                         std::string(what) + " needs " + std::to_string(Count));
    }
    std::array<float, Count> components{};
    for (size_t i = 0; i < Count; ++i) {
        // Pieces keep the blank that the writer puts after each comma, so the parser has to accept
        // leading white space.
        components[i] = parse(pieces[i]);
    }
    return components;
}

}  // namespace

// Run-time counterpart of the template in the header; a type added to one must be added to the
// other.
bool SerializationUtils::IsTypeSupported(std::type_index type)
{
    // Built once, on the first call. The long and long long types are listed separately because
    // they are distinct types even where their sizes agree, and the fixed-width 64-bit names are
    // aliases of one of them.
    static const std::unordered_set<std::type_index> supported{typeid(std::string),
                                                               typeid(std::optional<std::string>),
                                                               typeid(bool),
                                                               typeid(std::uint8_t),
                                                               typeid(std::int8_t),
                                                               typeid(char16_t),
                                                               typeid(std::int16_t),
                                                               typeid(std::uint16_t),
                                                               typeid(std::int32_t),
                                                               typeid(std::uint32_t),
                                                               typeid(long),
                                                               typeid(unsigned long),
                                                               typeid(long long),
                                                               typeid(unsigned long long),
                                                               typeid(Decimal),
                                                               typeid(double),
                                                               typeid(float),
                                                               typeid(engine::Vector2),
                                                               typeid(engine::Vector3),
                                                               typeid(engine::Vector4),
                                                               typeid(engine::Quaternion),
                                                               typeid(engine::Color)};
    return supported.count(type) != 0;
}

// The templates call this in their last branch, so an unsupported type compiles and fails only
// when the conversion runs.
void SerializationUtils::ThrowNotSupported(const std::type_info& type)
{
    throw NotSupportedError("Type '" + engine::TypeNames::Of(type) + "' is not supported.");
}

// The pieces are views into the given text, which must outlive them. For example "a##b#" gives "a"
// and "b".
std::vector<std::string_view> SerializationUtils::SplitElements(std::string_view value)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The start may equal the size after a trailing separator: for "a#" it becomes 2, the search
    // finds nothing, the empty piece is skipped and the loop ends.
    while (start <= value.size()) {
        size_t separator = value.find(CollectionElementsSeperator, start);
        size_t end = separator == std::string_view::npos ? value.size() : separator;
        if (end > start) {
            pieces.push_back(value.substr(start, end - start));
        }
        if (separator == std::string_view::npos) {
            break;
        }
        start = separator + 1;
    }
    return pieces;
}

// --- numbers -------------------------------------------------------------------------

float SerializationUtils::ParseFloatString(std::string_view valueString)
{
    if (std::optional<float> value = InvariantNumberText::ReadFloat(valueString)) {
        return *value;
    }
    // Logging instead of throwing lets a vector keep its other components when one is unreadable:
    // "(1, x, 3)" reads as 1, 0, 3.
    engine::Log::Error("Can't parse float from value: {}", Quoted(valueString));
    return 0.0f;
}

double SerializationUtils::ParseDoubleString(std::string_view valueString)
{
    if (std::optional<double> value = InvariantNumberText::ReadDouble(valueString)) {
        return *value;
    }
    engine::Log::Error("Can't parse double from value: {}", Quoted(valueString));
    return 0.0;
}

Decimal SerializationUtils::ParseDecimalString(std::string_view valueString)
{
    if (std::optional<Decimal> value = Decimal::TryParse(valueString)) {
        return *value;
    }
    engine::Log::Error("Can't parse decimal from value: {}", Quoted(valueString));
    return Decimal();
}

std::string SerializationUtils::FromFormattableToString(double value)
{
    return InvariantNumberText::FormatFixed(value, StringFormatDecimals);
}

// A separate overload keeps decimals from passing through double, which could lose digits.
std::string SerializationUtils::FromFormattableToString(const Decimal& value)
{
    return value.ToFixed(StringFormatDecimals);
}

// --- bool, characters, integers --------------------------------------------------------

std::string SerializationUtils::EncodeCharacter(char16_t character)
{
    return Utf8Text::EncodeCodeUnit(character);
}

// The two words are those the writer produces, but case and outer white space are ignored, so "
// true " is accepted while "1" and an empty text throw.
bool SerializationUtils::ParseBoolString(std::string_view valueString)
{
    if (TrimmedEqualsIgnoreCase(valueString, "True")) {
        return true;
    }
    if (TrimmedEqualsIgnoreCase(valueString, "False")) {
        return false;
    }
    throw FormatError("String " + Quoted(valueString) + " was not recognized as a valid bool");
}

char16_t SerializationUtils::ParseCharString(std::string_view valueString)
{
    if (std::optional<char16_t> character = Utf8Text::DecodeSingleCodeUnit(valueString)) {
        return *character;
    }
    throw FormatError("String " + Quoted(valueString) + " must be exactly one character long");
}

// Works on magnitudes, because the magnitude of the lowest 64-bit value does not fit a signed
// integer. The range check happens here, so the template's cast to the narrower type loses
// nothing.
long long SerializationUtils::ParseSignedString(std::string_view valueString, long long min, long long max,
                                                const char* typeName)
{
    std::optional<IntegerText> text = ScanInteger(valueString);
    if (!text) {
        ThrowIntegerFormat(valueString, typeName);
    }
    // Adding 1 before negating avoids signed overflow at the lowest 64-bit value. For a minimum of
    // -128 this gives 127 + 1 = 128, so "-128" passes and "-129" is out of range.
    unsigned long long limit =
        text->negative ? static_cast<unsigned long long>(-(min + 1)) + 1 : static_cast<unsigned long long>(max);
    if (text->overflow || text->magnitude > limit) {
        ThrowIntegerOverflow(valueString, typeName);
    }
    if (text->negative) {
        // Rebuilds the negative value without ever forming the positive one: magnitude 128 gives
        // -127 - 1 = -128. Zero is handled apart, since subtracting 1 from it would wrap around.
        return text->magnitude == 0 ? 0 : -static_cast<long long>(text->magnitude - 1) - 1;
    }
    return static_cast<long long>(text->magnitude);
}

unsigned long long SerializationUtils::ParseUnsignedString(std::string_view valueString, unsigned long long max,
                                                           const char* typeName)
{
    std::optional<IntegerText> text = ScanInteger(valueString);
    if (!text) {
        ThrowIntegerFormat(valueString, typeName);
    }
    // A minus sign is allowed only on zero: "-0" reads as 0, while "-1" raises OverflowError, not
    // FormatError, because its form is valid.
    if (text->overflow || text->magnitude > max || (text->negative && text->magnitude != 0)) {
        ThrowIntegerOverflow(valueString, typeName);
    }
    return text->magnitude;
}

// --- vectors and colours ---------------------------------------------------------------

std::string SerializationUtils::FromVector2ToString(const engine::Vector2& v)
{
    return ComponentsText("(", {v.x, v.y});
}

std::string SerializationUtils::FromVector3ToString(const engine::Vector3& v)
{
    return ComponentsText("(", {v.x, v.y, v.z});
}

std::string SerializationUtils::FromVector4ToString(const engine::Vector4& v)
{
    return ComponentsText("(", {v.x, v.y, v.z, v.w});
}

// Same form and component order as a 4-vector; CompareValueWithSerializedValue relies on this when
// it reads the text back as a Vector4.
std::string SerializationUtils::FromQuaternionToString(const engine::Quaternion& q)
{
    return ComponentsText("(", {q.x, q.y, q.z, q.w});
}

std::string SerializationUtils::FromColorToString(const engine::Color& c)
{
    return ComponentsText("RGBA(", {c.r, c.g, c.b, c.a});
}

std::string SerializationUtils::ComponentsText(const char* opening, std::initializer_list<float> components)
{
    std::string text = opening;
    for (const float component : components) {
        // A text still ending in "(" has no component yet and needs no separator. The opening must
        // therefore end in "(", and must not be empty, as back() needs a character.
        if (text.back() != '(') text += ", ";
        text += FromFormattableToString(component);
    }
    return text + ")";
}

// For "(1.0000000, 2.5000000)" the brackets are dropped and the pieces "1.0000000" and "
// 2.5000000" are read.
engine::Vector2 SerializationUtils::FromStringToVector2(std::string_view value)
{
    const auto c = ReadComponents<2>(value, 1, "2-vector", &ParseFloatString);
    return {c[0], c[1]};
}

engine::Vector3 SerializationUtils::FromStringToVector3(std::string_view value)
{
    const auto c = ReadComponents<3>(value, 1, "3-vector", &ParseFloatString);
    return {c[0], c[1], c[2]};
}

engine::Vector4 SerializationUtils::FromStringToVector4(std::string_view value)
{
    const auto c = ReadComponents<4>(value, 1, "4-vector", &ParseFloatString);
    return {c[0], c[1], c[2], c[3]};
}

// The four numbers are returned as read, without normalising; errors name the text a 4-vector.
engine::Quaternion SerializationUtils::FromStringToQuaternion(std::string_view value)
{
    const auto c = ReadComponents<4>(value, 1, "4-vector", &ParseFloatString);
    return {c[0], c[1], c[2], c[3]};
}

engine::Color SerializationUtils::FromStringToColor(std::string_view value)
{
    // The 5 is the length of the opening that FromColorToString writes, so the two must change
    // together. With the closing bracket, a text needs at least six characters to get past the
    // length check.
    const auto c = ReadComponents<4>(value, 5, "colour", &ParseFloatString);
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace TeskWorks::Serialization
