/*
 * Runs loading and saving over all serializable components found at the moment of the call; no
 * list is kept between calls. Each pass sets a flag, and the flags and the start flag together
 * decide whether an event is raised at once or waits for the first frame.
 */
#include "framework/persistence/SerializationCenter.h"

#include "engine/prefs/Preferences.h"
#include "engine/scene/Runtime.h"

namespace TeskWorks::Serialization {

void SerializationCenter::OnCreate()
{
    // Must come first, because the test below compares this centre with the cached instance.
    Singleton<SerializationCenter>::OnCreate();
    engine::Runtime& runtime = GetRuntime();
    std::size_t centres = runtime.FindAll<SerializationCenter>(false).size();
    // The centre in charge (the cached instance) stays; any other one leaves. Counting
    // alone would make two centres of one scene both leave, and leave none.
    if (centres < 2 || Instance() == this) {
        runtime.KeepAcrossScenes(Owner());
    } else {
        runtime.Destroy(Owner());
    }
}

void SerializationCenter::OnStart()
{
    if (_isLoadedAll) {
        LoadAllEvent.Raise();
    }
    if (_isSavedAll) {
        SaveAllEvent.Raise();
    }
    // Set last, so a SaveAll called from a LoadAllEvent handler above raises its event once,
    // through the flag test, not twice.
    _isStartCalled = true;
}

std::vector<ISerializableComponent*> SerializationCenter::GetAllSerializableComponents() const
{
    return GetRuntime().FindAll<ISerializableComponent>(true);
}

void SerializationCenter::LoadAll()
{
    for (ISerializableComponent* component : GetAllSerializableComponents()) {
        component->Load();
    }
    _isLoadedAll = true;
    if (_isStartCalled) {
        LoadAllEvent.Raise();
    }
}

void SerializationCenter::SaveAll(bool updateStorage)
{
    for (ISerializableComponent* component : GetAllSerializableComponents()) {
        // Passing false avoids a store flush for every component.
        component->Save(false);
    }
    if (updateStorage) {
        engine::Preferences::Save();
    }
    _isSavedAll = true;
    if (_isStartCalled) {
        SaveAllEvent.Raise();
    }
}

}  // namespace TeskWorks::Serialization
