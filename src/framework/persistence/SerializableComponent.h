#pragma once
// SerializableComponent<Base>: the one implementation of ISerializableComponent. A
// component whose state persists derives from it (over engine::Component, or over
// Singleton<T> for a manager) and lists its fields in ReflectFields, marking the
// persisted ones with Persisted:
//
//     class CoinManager : public SerializableComponent<Singleton<CoinManager>> {
//         void ReflectFields(engine::Fields& f) override { f.Persisted("_coinsCount", _coinsCount); }
//     };
//
// The state dictionary holds one entry per persisted field, named as declared, in
// declaration order. The object also needs a SerializationEventsCaller for the creation
// and first-frame hooks to run.
//
// Lifecycle: at the creation step a component with LoadOnInit loads (IsLoaded becomes
// true) but LoadEvent is held back; at the first-frame step the held-back LoadEvent and
// then SaveEvent are raised, each at most once; from then on every Load() and Save()
// raises its event at once, after the store was written.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "framework/persistence/ISerializableComponent.h"
#include "framework/persistence/PersistedFieldText.h"
#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/SerializationSettings.h"
#include "framework/persistence/Serializer.h"

#include <string>
#include <utility>

namespace TeskWorks::Serialization {

template <class Base = engine::Component>
class SerializableComponent : public Base, public ISerializableComponent {
public:
    engine::Event<>& LoadEvent() override { return _loadEvent; }
    engine::Event<>& SaveEvent() override { return _saveEvent; }
    const Serialization::SerializationSettings& SerializationSettings() const override
    {
        return _serializationSettings;
    }
    // Replaces the settings (scene data sets them when the component is authored).
    void SetSerializationSettings(Serialization::SerializationSettings settings)
    {
        _serializationSettings = std::move(settings);
    }
    bool IsLoaded() const override { return _isLoaded; }
    bool IsSaved() const override { return _isSaved; }

    void Load() override
    {
        Serializer::Load(*this);
        _isLoaded = true;
        if (_isStartCalled) {
            _loadEvent.Raise();
        }
    }

    void Save(bool updateStorage) override
    {
        Serializer::Save(*this, updateStorage);
        _isSaved = true;
        if (_isStartCalled) {
            _saveEvent.Raise();
        }
    }

    StateDictionary GetSerializableStates() override
    {
        StateDictionary states;
        engine::ForEachField(*this, [&states](const engine::FieldRef& field) {
            if (field.persisted) {
                states.Add(std::string(field.name), PersistedFieldText::Write(field));
            }
        });
        return states;
    }

    // A stored value its field cannot take (not a number, out of range, too few parts)
    // leaves that field as it was, with a warning; the other fields are set.
    void SetSerializableStates(const StateDictionary& states) override
    {
        engine::ForEachField(*this, [this, &states](const engine::FieldRef& field) {
            if (!field.persisted) {
                return;
            }
            if (const std::string* value = states.Find(field.name)) {
                try {
                    PersistedFieldText::Read(field, *value);
                } catch (const NotSupportedError&) {
                    throw;  // a field type with no stored form is the code's fault, not the store's
                } catch (const SerializationError& e) {
                    Serializer::ReportUnreadableField(*this, field.name, *value, e.what());
                }
            }
        });
    }

    void ValidateSerializationSettings() override {}

    void SerializationInit() override
    {
        if (_serializationSettings.LoadOnInit()) {
            Load();
        }
    }

    void SerializationStart() override
    {
        if (_isLoaded) {
            _loadEvent.Raise();
        }
        if (_isSaved) {
            _saveEvent.Raise();
        }
        _isStartCalled = true;
    }

    // Lists "_serializationSettings", then the implementer's own fields.
    void Reflect(engine::Fields& f) final
    {
        f("_serializationSettings", _serializationSettings);
        ReflectFields(f);
    }

protected:
    // The implementer's fields, persisted ones marked with Fields::Persisted.
    virtual void ReflectFields(engine::Fields& f) {}

private:
    Serialization::SerializationSettings _serializationSettings;
    engine::Event<> _loadEvent;
    engine::Event<> _saveEvent;
    bool _isStartCalled = false;
    bool _isLoaded = false;
    bool _isSaved = false;
};

}  // namespace TeskWorks::Serialization
