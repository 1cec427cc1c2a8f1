#pragma once
// Serializer: saves and loads a serializable component's state through the preference
// store — one stored text (see StateText) under the component's preference key.

#include "framework/persistence/ISerializableComponent.h"
#include "framework/persistence/StateText.h"

#include <string>
#include <string_view>

namespace TeskWorks::Serialization {

class Serializer {
public:
    static constexpr char KeySeparator = StateText::KeySeparator;
    static constexpr char EndingSeparator = StateText::EndingSeparator;

    // Validates the component's settings, writes its state text under its key
    // (replacing what was there) and, if updateStorage, flushes the preference store.
    static void Save(ISerializableComponent& component, bool updateStorage);
    // Validates the component's settings and reads the text under its key; an empty or
    // missing text restores nothing. A malformed text raises IndexError or
    // DuplicateKeyError before any field is set; a value its field's type rejects
    // raises that codec's error after the fields before it were set.
    static void Load(ISerializableComponent& component);

private:
    static std::string GetSerializableStringFromStatesDictionary(const StateDictionary& states);
    static StateDictionary GetStateDictinaryFromSerializableString(std::string_view serializableString);
};

}  // namespace TeskWorks::Serialization
