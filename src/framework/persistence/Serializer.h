#pragma once
// Serializer: saves and loads a serializable component's state through the preference
// store — one stored text (see StateText) under the component's preference key.

#include "engine/prefs/PreferenceValue.h"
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
    // missing text restores nothing. Damage costs only what is damaged: a piece of the
    // text without "!", or the second piece of a key, is left out with a warning, and the
    // fields of every other entry are set (a value its field's type rejects: see
    // ReportUnreadableField), so one damaged field never takes the others with it. A
    // number stored under the key (the int or float kind) is warned about and, for a
    // component of one field, read as that field's value.
    static void Load(ISerializableComponent& component);
    // The warning for a stored value its field cannot take (`problem` says why): names
    // the component, its preference key, the state key and the stored text; the field
    // keeps the value it had (its default at a load on creation).
    static void ReportUnreadableField(ISerializableComponent& component, std::string_view stateKey,
                                      std::string_view text, const char* problem);

private:
    static void LoadNumberEntry(ISerializableComponent& component, engine::PreferenceKind kind);
    static std::string GetSerializableStringFromStatesDictionary(const StateDictionary& states);
    static StateDictionary GetStateDictinaryFromSerializableString(std::string_view serializableString);
};

}  // namespace TeskWorks::Serialization
