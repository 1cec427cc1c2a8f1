/*
 * Moves a component's state between its fields and one entry of the preference store. Saving
 * validates the settings, asks the component for its states, turns them into one text and stores
 * it; loading runs the other way and hands the states back. An entry holding a number takes a side
 * path that builds a one-entry state. No state is kept here between calls: the component supplies
 * both the key and the values.
 */
#include "framework/persistence/Serializer.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeNames.h"
#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/SerializationSettings.h"
#include "framework/persistence/SerializationUtils.h"

namespace TeskWorks::Serialization {

namespace {
// "object path (type)" for a component of a scene object, else its type.
std::string Describe(ISerializableComponent& component)
{
    if (const auto* sceneComponent = dynamic_cast<const engine::Component*>(&component)) {
        return "'" + sceneComponent->Owner().Path() + "' (" + sceneComponent->TypeName() + ")";
    }
    // typeid on the reference yields the implementing class, not the interface, so the message
    // names the concrete type.
    return "a " + engine::TypeNames::Of(typeid(component));
}
}  // namespace

void Serializer::Save(ISerializableComponent& component, bool updateStorage)
{
    component.ValidateSerializationSettings();
    std::string text;
    try {
        // The text is complete before the store is touched, so an error raised here leaves the
        // previously stored text in place. Only FormatError gains the component and key; other
        // errors pass through unchanged.
        text = GetSerializableStringFromStatesDictionary(component.GetSerializableStates());
    } catch (const FormatError& error) {
        // Name the component and its key, so the one bad value is found at once.
        throw FormatError("Cannot save " + Describe(component) + " under the preference key '" +
                          component.SerializationSettings().Key() + "': " + error.what());
    }
    engine::Preferences::SetString(component.SerializationSettings().Key(), text);
    if (updateStorage) {
        engine::Preferences::Save();
    }
}

void Serializer::Load(ISerializableComponent& component)
{
    component.ValidateSerializationSettings();
    const std::string& key = component.SerializationSettings().Key();
    // Must precede the text path, which expects a string. A key without a kind falls through to
    // GetString, whose empty default ends the load with the fields untouched.
    if (const auto kind = engine::Preferences::KindOf(key); kind && *kind != engine::PreferenceKind::String) {
        LoadNumberEntry(component, *kind);
        return;
    }
    std::string text = engine::Preferences::GetString(key, "");
    if (text.empty()) {
        return;
    }
    component.SetSerializableStates(StateText::Read(text, [&component](std::string_view, const std::string& problem) {
        engine::Log::Warning("{}, preference key '{}': {}; it is left out and the other entries load",
                             Describe(component), component.SerializationSettings().Key(), problem);
    }));
}

void Serializer::LoadNumberEntry(ISerializableComponent& component, engine::PreferenceKind kind)
{
    // A number where the text of the fields belongs (written by another program, or an
    // older layout): a component of one field takes it as that field's value, any other
    // keeps its values; the entry stays as it is until the component saves.
    const std::string& key = component.SerializationSettings().Key();
    // The number becomes text because states carry only text: an int 3 gives "3", a float 0.5
    // gives "0.5".
    const std::string number = kind == engine::PreferenceKind::Int
                                   ? std::to_string(engine::Preferences::GetInt(key))
                                   : fmt::format("{}", engine::Preferences::GetFloat(key));
    const StateDictionary fields = component.GetSerializableStates();
    // With no field or several, nothing tells which one the number belongs to.
    if (fields.Count() != 1) {
        engine::Log::Warning("{}, preference key '{}': holds the number {} instead of the text of its fields; the "
                             "fields keep their values",
                             Describe(component), key, number);
        return;
    }
    engine::Log::Warning("{}, preference key '{}': holds the number {} instead of the text of its fields; it is read "
                         "as the value of '{}'",
                         Describe(component), key, number, fields.begin()->first);
    // Reuses the component's own state key, so the number arrives like a normally stored value:
    // for a single field "volume" and a stored 3, the component receives "volume" with "3".
    StateDictionary states;
    states.Add(fields.begin()->first, number);
    component.SetSerializableStates(states);
}

// Only logs. The caller keeps the field's value by not assigning it after the failed read.
void Serializer::ReportUnreadableField(ISerializableComponent& component, std::string_view stateKey,
                                       std::string_view text, const char* problem)
{
    engine::Log::Warning("{}, preference key '{}': the stored value of '{}', '{}', cannot be read ({}); the field "
                         "keeps its value and every other field loads",
                         Describe(component), component.SerializationSettings().Key(), stateKey, text, problem);
}

// A FormatError raised while writing passes through here to Save, which adds the component and
// key.
std::string Serializer::GetSerializableStringFromStatesDictionary(const StateDictionary& states)
{
    return StateText::Write(states);
}

StateDictionary Serializer::GetStateDictinaryFromSerializableString(std::string_view serializableString)
{
    return StateText::Read(serializableString);
}

}  // namespace TeskWorks::Serialization
