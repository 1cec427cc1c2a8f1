#include "framework/persistence/Serializer.h"

#include "engine/prefs/Preferences.h"
#include "framework/persistence/SerializationSettings.h"

namespace TeskWorks::Serialization {

void Serializer::Save(ISerializableComponent& component, bool updateStorage)
{
    component.ValidateSerializationSettings();
    std::string text = GetSerializableStringFromStatesDictionary(component.GetSerializableStates());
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
    component.SetSerializableStates(GetStateDictinaryFromSerializableString(text));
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
