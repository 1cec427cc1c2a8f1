#pragma once
// SerializationCenter: the scene-wide manager that loads or saves every serializable
// component of the loaded scenes at once. It survives scene changes; a centre that finds
// another one already in charge removes its own scene object.

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "framework/persistence/ISerializableComponent.h"

#include <vector>

namespace TeskWorks::Serialization {

class SerializationCenter : public common::Singleton<SerializationCenter> {
public:
    // All components were loaded / saved (held back until the centre's first frame).
    engine::Event<> LoadAllEvent;
    engine::Event<> SaveAllEvent;

    // LoadAll / SaveAll has run at least once.
    bool IsLoadedAll() const { return _isLoadedAll; }
    bool IsSavedAll() const { return _isSavedAll; }

    // Loads every serializable component, in the order of GetAllSerializableComponents.
    // An error ends the loop; IsLoadedAll then stays as it was.
    void LoadAll();
    // Saves every serializable component without flushing, then flushes the store once
    // if updateStorage.
    void SaveAll(bool updateStorage);
    // Every component of the loaded scenes that implements ISerializableComponent,
    // inactive objects included, in creation order.
    std::vector<ISerializableComponent*> GetAllSerializableComponents() const;

protected:
    // Caches this centre as the instance if none is; the centre in charge survives scene
    // changes, any other one destroys its own scene object.
    void OnCreate() override;
    // Raises the held-back LoadAllEvent, then SaveAllEvent, if their flags are set.
    void OnStart() override;

private:
    bool _isStartCalled = false;
    bool _isLoadedAll = false;
    bool _isSavedAll = false;
};

}  // namespace TeskWorks::Serialization
