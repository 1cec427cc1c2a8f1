/*
 * Maps a field's C++ type to a pair of functions that write it as text and read it back. Table
 * builds the map on first use; Write and Read fetch the pair through ConversionFor and apply it to
 * the field's address, while IsSupported only asks whether the type is listed. A further type that
 * SerializationUtils can convert needs one AddType line in Table, which covers its vector as well.
 */
#include "framework/persistence/PersistedFieldText.h"

#include "engine/scene/TypeNames.h"
#include "framework/persistence/SerializationUtils.h"

#include <functional>
#include <unordered_map>

namespace TeskWorks::Serialization {
namespace {

// The void pointer must address an object of exactly the type the entry is keyed by, since the
// functions cast it without a check.
struct FieldConversion {
    std::function<std::string(const void*)> write;
    std::function<void(void*, std::string_view)> read;
};

using ConversionTable = std::unordered_map<std::type_index, FieldConversion>;

// Both readers convert the whole text before they assign, so a codec that throws leaves the target
// untouched.
template <class T>
void AddType(ConversionTable& table)
{
    table[typeid(T)] = {
        [](const void* value) { return SerializationUtils::FromObjectToString(*static_cast<const T*>(value)); },
        [](void* value, std::string_view text) {
            *static_cast<T*>(value) = SerializationUtils::FromStringToObject<T>(text);
        }};
    table[typeid(std::vector<T>)] = {
        [](const void* value) {
            return SerializationUtils::FromCollectionToString(*static_cast<const std::vector<T>*>(value));
        },
        [](void* value, std::string_view text) {
            *static_cast<std::vector<T>*>(value) = SerializationUtils::FromStringToList<T>(text);
        }};
}

// A plain text field cannot be missing, so it keeps its text as it is: a value "Nil" comes
// back as "Nil" and is stored again unchanged. A text that may be missing is declared
// std::optional<std::string>, where "Nil" is the missing text.
void AddPlainText(ConversionTable& table)
{
    // Adds the single text only, so a std::vector<std::string> has no entry; a list of texts is
    // declared with optional elements.
    table[typeid(std::string)] = {
        [](const void* value) { return *static_cast<const std::string*>(value); },
        [](void* value, std::string_view text) { *static_cast<std::string*>(value) = std::string(text); }};
}

const ConversionTable& Table()
{
    // A function-local static is initialised once, even if several threads make the first call
    // together, and is constant afterwards.
    static const ConversionTable table = [] {
        ConversionTable t;
        AddPlainText(t);
        AddType<std::optional<std::string>>(t);
        AddType<bool>(t);
        AddType<std::uint8_t>(t);
        AddType<std::int8_t>(t);
        AddType<char16_t>(t);
        AddType<std::int16_t>(t);
        AddType<std::uint16_t>(t);
        AddType<std::int32_t>(t);
        AddType<std::uint32_t>(t);
        // long and long long are distinct types even where their sizes match, so each needs its
        // own entry; std::int64_t is found whichever of them it names.
        AddType<long>(t);
        AddType<unsigned long>(t);
        AddType<long long>(t);
        AddType<unsigned long long>(t);
        AddType<Decimal>(t);
        AddType<double>(t);
        AddType<float>(t);
        AddType<engine::Vector2>(t);
        AddType<engine::Vector3>(t);
        AddType<engine::Vector4>(t);
        AddType<engine::Quaternion>(t);
        AddType<engine::Color>(t);
        return t;
    }();
    return table;
}

const FieldConversion& ConversionFor(const engine::FieldRef& field)
{
    auto found = Table().find(field.type);
    if (found == Table().end()) {
        throw NotSupportedError("Type '" + engine::TypeNames::Of(field.type) + "' is not supported.");
    }
    // The reference stays valid after the return because the table is static and is not changed
    // once built.
    return found->second;
}

}  // namespace

std::string PersistedFieldText::Write(const engine::FieldRef& field)
{
    return ConversionFor(field).write(field.address);
}

void PersistedFieldText::Read(const engine::FieldRef& field, std::string_view text)
{
    ConversionFor(field).read(field.address, text);
}

bool PersistedFieldText::IsSupported(std::type_index type)
{
    return Table().count(type) != 0;
}

}  // namespace TeskWorks::Serialization
