#pragma once
// ISerializableComponent: a component whose persisted fields are kept as one text in
// the preference store under the key of its SerializationSettings. SerializableComponent
// is the one implementation every such component uses.

#include "engine/core/Event.h"
#include "framework/persistence/StateDictionary.h"

namespace TeskWorks::Serialization {

class SerializationSettings;

class ISerializableComponent {
public:
    virtual ~ISerializableComponent() = default;

    // Raised when the state was loaded / saved (held back until the first-frame step).
    virtual engine::Event<>& LoadEvent() = 0;
    virtual engine::Event<>& SaveEvent() = 0;
    // The component's preference key and load-on-creation switch.
    virtual const Serialization::SerializationSettings& SerializationSettings() const = 0;
    // A load / save has completed at least once.
    virtual bool IsLoaded() const = 0;
    virtual bool IsSaved() const = 0;
    // Restores the state from the preference store. A damaged part of the stored text
    // is left out with a warning and only its field keeps its value (see Serializer::Load).
    virtual void Load() = 0;
    // Writes the state to the preference store, flushing the store if updateStorage.
    virtual void Save(bool updateStorage) = 0;
    // A new state dictionary of the persisted fields, in declaration order.
    virtual StateDictionary GetSerializableStates() = 0;
    // Sets the persisted fields present in the dictionary, in declaration order.
    virtual void SetSerializableStates(const StateDictionary& states) = 0;
    // Runs before every save and load.
    virtual void ValidateSerializationSettings() = 0;
    // The creation-step hook (called by SerializationEventsCaller).
    virtual void SerializationInit() = 0;
    // The first-frame hook (called by SerializationEventsCaller).
    virtual void SerializationStart() = 0;
};

}  // namespace TeskWorks::Serialization
