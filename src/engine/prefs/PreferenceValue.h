#pragma once
// PreferenceValue: one stored preference, an int, a float or a string.
//
// The kind numbers are part of the database format (column `kind`); never renumber them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

enum class PreferenceKind : std::int32_t { String = 0, Int = 1, Float = 2 };

// The variant's index is not the stored kind number; use KindOf() for that.
using PreferenceValue = std::variant<int, float, std::string>;

// Values by key. `std::less<>` lets callers look keys up by std::string_view.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// Changes since the last save: `clearAll` first (every stored key goes), then each entry,
// a value to write or std::nullopt to delete.
struct PreferenceChanges {
    bool clearAll = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> entries;

    bool IsEmpty() const { return !clearAll && entries.empty(); }
    void Clear()
    {
        clearAll = false;
        entries.clear();
    }
};

// The stored kind of a value.
inline PreferenceKind KindOf(const PreferenceValue& value)
{
    if (std::holds_alternative<int>(value)) {
        return PreferenceKind::Int;
    }
    if (std::holds_alternative<float>(value)) {
        return PreferenceKind::Float;
    }
    return PreferenceKind::String;
}

}  // namespace engine
