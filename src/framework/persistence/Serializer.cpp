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
    return "a " + engine::TypeNames::Of(typeid(component));
}
}  // namespace

void Serializer::Save(ISerializableComponent& component, bool updateStorage)
{
    component.ValidateSerializationSettings();
    std::string text;
    try {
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
    std::string text = engine::Preferences::GetString(component.SerializationSettings().Key(), "");
    if (text.empty()) {
        return;
    }
    component.SetSerializableStates(StateText::Read(text, [&component](std::string_view, const std::string& problem) {
        engine::Log::Warning("{}, preference key '{}': {}; it is left out and the other entries load",
                             Describe(component), component.SerializationSettings().Key(), problem);
    }));
}

void Serializer::ReportUnreadableField(ISerializableComponent& component, std::string_view stateKey,
                                       std::string_view text, const char* problem)
{
    engine::Log::Warning("{}, preference key '{}': the stored value of '{}', '{}', cannot be read ({}); the field "
                         "keeps its value and every other field loads",
                         Describe(component), component.SerializationSettings().Key(), stateKey, text, problem);
}

std::string Serializer::GetSerializableStringFromStatesDictionary(const StateDictionary& states)
{
    return StateText::Write(states);
}

StateDictionary Serializer::GetStateDictinaryFromSerializableString(std::string_view serializableString)
{
    return StateText::Read(serializableString);
}

}  // namespace TeskWorks::Serialization
