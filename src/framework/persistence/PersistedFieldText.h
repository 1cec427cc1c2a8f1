#pragma once
// PersistedFieldText: the stored text of one persisted field listed in a Reflect, by the
// field's C++ type: single values of the codecs' supported types through
// FromObjectToString / FromStringToObject, std::vector of them through
// FromCollectionToString / FromStringToList. Any other type raises NotSupportedError.
//
// Text fields: a text that may be missing is a std::optional<std::string> ("Nil" is the
// missing text, so a missing value survives a reload and a re-save as "Nil"); a plain
// std::string cannot be missing and is stored and read back verbatim, "Nil" included.

#include "engine/scene/Fields.h"

#include <string>
#include <string_view>

namespace TeskWorks::Serialization {

class PersistedFieldText {
public:
    // The field's value as stored text.
    static std::string Write(const engine::FieldRef& field);
    // Sets the field from stored text; the codecs' errors propagate and leave the field
    // as it was.
    static void Read(const engine::FieldRef& field, std::string_view text);
    // Whether fields of this type can be persisted.
    static bool IsSupported(std::type_index type);
};

}  // namespace TeskWorks::Serialization
