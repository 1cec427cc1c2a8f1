#pragma once
// SerializationUtils: conversions between single values or collections and the texts
// kept in the preference store. These texts are already on players' devices: the forms
// written here must stay exactly as they are, and the readers must go on accepting what
// earlier versions wrote.
//
// Supported types: std::string (and std::optional<std::string>, the string that may be
// missing), bool, std::uint8_t, std::int8_t, char16_t, std::int16_t, std::uint16_t,
// std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, Decimal, double, float,
// engine::Vector2, Vector3, Vector4, Quaternion and Color. Collections are std::vector
// (or any range) of those. Every other type raises NotSupportedError, when writing and
// when reading.
//
// Floats, doubles and decimals follow one sign rule: a text whose seven decimals and
// integer digits are all zero is written without a sign ("0.0000000" for -0.0, for
// -0.00000001 and for a decimal that rounds to zero); every other negative value gets "-".
//
// Errors (see SerializationErrors.h): integer, bool and character texts that cannot be
// read raise FormatError (OverflowError for an integer out of range); vectors and colours
// with too few components raise IndexError, texts too short for their enclosing
// characters RangeError. Floating-point and decimal texts that cannot be read are logged
// and read as 0.

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "framework/persistence/Decimal.h"
#include "framework/persistence/SerializationErrors.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace TeskWorks::Serialization {

namespace detail {

template <class T, class... Types>
inline constexpr bool IsOneOf = (std::is_same_v<T, Types> || ...);

// The eight integer types of the stored forms (long long counts as a 64-bit integer too).
template <class T>
inline constexpr bool IsCodecInteger = IsOneOf<T, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                                               std::uint32_t, long, unsigned long, long long, unsigned long long>;

template <class T>
inline constexpr bool IsCodecVector =
    IsOneOf<T, engine::Vector2, engine::Vector3, engine::Vector4, engine::Quaternion, engine::Color>;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace detail

class SerializationUtils {
public:
    // Number format of floating-point and decimal values: fixed point, seven decimals.
    static constexpr std::string_view StringFormat = "F7";
    static constexpr int StringFormatDecimals = 7;
    // Between the elements of a collection.
    static constexpr std::string_view CollectionElementsSeperator = "#";
    // The text of a missing value.
    static constexpr std::string_view NullValue = "Nil";
    // Default preference key of SerializationSettings.
    static constexpr std::string_view UndefinedPreferenceKey = "Undefined";

    // True for the nineteen supported types (std::optional<std::string> counts as string).
    template <class T>
    static constexpr bool IsTypeSupported()
    {
        using U = std::remove_cv_t<T>;
        return std::is_same_v<U, std::string> || std::is_same_v<U, std::optional<std::string>> ||
               std::is_same_v<U, bool> || std::is_same_v<U, char16_t> || detail::IsCodecInteger<U> ||
               std::is_same_v<U, Decimal> || std::is_same_v<U, double> || std::is_same_v<U, float> ||
               detail::IsCodecVector<U>;
    }
    static bool IsTypeSupported(std::type_index type);

    // --- single values ---------------------------------------------------------------

    // The stored text of one value; "Nil" for a missing one. Throws NotSupportedError
    // ("Type '<name>' is not supported.") for any other type.
    template <class T>
    static std::string FromObjectToString(const T& value);
    static std::string FromObjectToString(const char* value)
    {
        return value == nullptr ? std::string(NullValue) : std::string(value);
    }
    static std::string FromObjectToString(std::nullptr_t) { return std::string(NullValue); }

    // Reads a value of type T from its stored text. For std::string "Nil" gives the
    // empty text; for std::optional<std::string> it gives a missing one.
    template <class T>
    static T FromStringToObject(std::string_view value);

    // --- collections -----------------------------------------------------------------

    // The elements' texts joined by "#"; an empty collection gives the empty text.
    template <class Range>
    static std::string FromCollectionToString(const Range& collection);

    // Splits at every "#" (dropping empty pieces) and reads each piece as a T.
    template <class T>
    static std::vector<T> FromStringToArray(std::string_view value);
    // As FromStringToArray; the list is created with room for the elements read.
    template <class T>
    static std::vector<T> FromStringToList(std::string_view value);

    // --- vectors and colours ---------------------------------------------------------

    // "(x, y)", "(x, y, z)", "(x, y, z, w)", "(x, y, z, w)", "RGBA(r, g, b, a)", each
    // component with seven decimals.
    static std::string FromVector2ToString(const engine::Vector2& vector);
    static std::string FromVector3ToString(const engine::Vector3& vector);
    static std::string FromVector4ToString(const engine::Vector4& vector);
    static std::string FromQuaternionToString(const engine::Quaternion& quaternion);
    static std::string FromColorToString(const engine::Color& color);

    // Drop the first and the last character (whatever they are), split at "," and read
    // the first two, three or four pieces as floats; further pieces are ignored.
    static engine::Vector2 FromStringToVector2(std::string_view value);
    static engine::Vector3 FromStringToVector3(std::string_view value);
    static engine::Vector4 FromStringToVector4(std::string_view value);
    static engine::Quaternion FromStringToQuaternion(std::string_view value);
    // Drops the first five characters ("RGBA(") and the last one, then reads r, g, b, a.
    static engine::Color FromStringToColor(std::string_view value);

    // --- comparison ------------------------------------------------------------------

    // Whether a current value equals one read back from the store: plain equality for
    // strings, bool, integers, characters and numbers; vectors and colours after a round
    // trip of the current value through its text (squared distance below 1e-10);
    // quaternions by a dot product above 0.999999.
    template <class T>
    static bool CompareValueWithSerializedValue(const T& value, const T& serializedValue);

private:
    static float ParseFloatString(std::string_view valueString);
    static double ParseDoubleString(std::string_view valueString);
    static Decimal ParseDecimalString(std::string_view valueString);
    static std::string FromFormattableToString(double value);
    static std::string FromFormattableToString(const Decimal& value);
    // "(x, y, ...)" after `opening`, each component as FromFormattableToString writes it.
    static std::string ComponentsText(const char* opening, std::initializer_list<float> components);

    static std::string EncodeCharacter(char16_t character);
    static bool ParseBoolString(std::string_view valueString);
    static char16_t ParseCharString(std::string_view valueString);
    // Signed and unsigned integers of up to 64 bits: the value read, range-checked by
    // the caller; `typeName` names the type in errors.
    static long long ParseSignedString(std::string_view valueString, long long min, long long max,
                                       const char* typeName);
    static unsigned long long ParseUnsignedString(std::string_view valueString, unsigned long long max,
                                                  const char* typeName);

    template <class T>
    static const char* IntegerTypeName();

    [[noreturn]] static void ThrowNotSupported(const std::type_info& type);
    static std::vector<std::string_view> SplitElements(std::string_view value);
};

// ------------------------------------------------------------------------------------
// Template definitions.

template <class T>
const char* SerializationUtils::IntegerTypeName()
{
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return "byte";
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return "sbyte";
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return "short";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "ushort";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "uint";
    else if constexpr (std::is_signed_v<T>)
        return "long";
    else
        return "ulong";
}

template <class T>
std::string SerializationUtils::FromObjectToString(const T& value)
{
    using U = std::remove_cv_t<T>;
    if constexpr (detail::IsOptional<U>::value) {
        if (!value.has_value()) {
            return std::string(NullValue);
        }
        return FromObjectToString(*value);
    } else if constexpr (std::is_same_v<U, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<U, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<U, char16_t>) {
        return EncodeCharacter(value);
    } else if constexpr (detail::IsCodecInteger<U>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<U, Decimal> || std::is_same_v<U, double> || std::is_same_v<U, float>) {
        return FromFormattableToString(value);
    } else if constexpr (std::is_same_v<U, engine::Vector2>) {
        return FromVector2ToString(value);
    } else if constexpr (std::is_same_v<U, engine::Vector3>) {
        return FromVector3ToString(value);
    } else if constexpr (std::is_same_v<U, engine::Vector4>) {
        return FromVector4ToString(value);
    } else if constexpr (std::is_same_v<U, engine::Quaternion>) {
        return FromQuaternionToString(value);
    } else if constexpr (std::is_same_v<U, engine::Color>) {
        return FromColorToString(value);
    } else {
        ThrowNotSupported(typeid(U));
    }
}

template <class T>
T SerializationUtils::FromStringToObject(std::string_view value)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return value == NullValue ? std::string() : std::string(value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value == NullValue) {
            return std::nullopt;
        }
        return std::string(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseBoolString(value);
    } else if constexpr (std::is_same_v<T, char16_t>) {
        return ParseCharString(value);
    } else if constexpr (detail::IsCodecInteger<T> && std::is_signed_v<T>) {
        return static_cast<T>(ParseSignedString(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                                IntegerTypeName<T>()));
    } else if constexpr (detail::IsCodecInteger<T>) {
        return static_cast<T>(ParseUnsignedString(value, std::numeric_limits<T>::max(), IntegerTypeName<T>()));
    } else if constexpr (std::is_same_v<T, Decimal>) {
        return ParseDecimalString(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return ParseDoubleString(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return ParseFloatString(value);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return FromStringToVector2(value);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return FromStringToVector3(value);
    } else if constexpr (std::is_same_v<T, engine::Vector4>) {
        return FromStringToVector4(value);
    } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
        return FromStringToQuaternion(value);
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        return FromStringToColor(value);
    } else {
        ThrowNotSupported(typeid(T));
    }
}

template <class Range>
std::string SerializationUtils::FromCollectionToString(const Range& collection)
{
    std::string text;
    bool first = true;
    for (const auto& element : collection) {
        if (!first) {
            text += CollectionElementsSeperator;
        }
        first = false;
        using Element = std::remove_cv_t<std::remove_reference_t<decltype(element)>>;
        if constexpr (std::is_same_v<Range, std::vector<bool>>) {
            text += FromObjectToString(static_cast<bool>(element));
        } else {
            text += FromObjectToString<Element>(element);
        }
    }
    return text;
}

template <class T>
std::vector<T> SerializationUtils::FromStringToArray(std::string_view value)
{
    std::vector<T> result;
    for (std::string_view piece : SplitElements(value)) {
        result.push_back(FromStringToObject<T>(piece));
    }
    return result;
}

template <class T>
std::vector<T> SerializationUtils::FromStringToList(std::string_view value)
{
    std::vector<std::string_view> pieces = SplitElements(value);
    std::vector<T> result;
    result.reserve(pieces.size());
    for (std::string_view piece : pieces) {
        result.push_back(FromStringToObject<T>(piece));
    }
    return result;
}

template <class T>
bool SerializationUtils::CompareValueWithSerializedValue(const T& value, const T& serializedValue)
{
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, engine::Vector2>) {
        return (FromStringToVector2(FromVector2ToString(value)) - serializedValue).SqrMagnitude() < 1e-10f;
    } else if constexpr (std::is_same_v<U, engine::Vector3>) {
        return (FromStringToVector3(FromVector3ToString(value)) - serializedValue).SqrMagnitude() < 1e-10f;
    } else if constexpr (std::is_same_v<U, engine::Vector4>) {
        engine::Vector4 back = FromStringToVector4(FromVector4ToString(value));
        float dx = back.x - serializedValue.x, dy = back.y - serializedValue.y;
        float dz = back.z - serializedValue.z, dw = back.w - serializedValue.w;
        return dx * dx + dy * dy + dz * dz + dw * dw < 1e-10f;
    } else if constexpr (std::is_same_v<U, engine::Color>) {
        engine::Color back = FromStringToColor(FromColorToString(value));
        float dr = back.r - serializedValue.r, dg = back.g - serializedValue.g;
        float db = back.b - serializedValue.b, da = back.a - serializedValue.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    } else if constexpr (std::is_same_v<U, engine::Quaternion>) {
        engine::Vector4 back = FromStringToVector4(FromQuaternionToString(value));
        float dot = back.x * serializedValue.x + back.y * serializedValue.y + back.z * serializedValue.z +
                    back.w * serializedValue.w;
        return dot > 0.999999f;
    } else if constexpr (IsTypeSupported<U>()) {
        return value == serializedValue;
    } else {
        ThrowNotSupported(typeid(U));
    }
}

}  // namespace TeskWorks::Serialization
