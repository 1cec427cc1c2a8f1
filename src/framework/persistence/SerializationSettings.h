#pragma once
// SerializationSettings: where a serializable component keeps its state — the
// preference key of its stored text — and whether it loads at its creation step. One per
// component instance, authored in the scene data.

#include "engine/scene/Fields.h"
#include "framework/persistence/SerializationUtils.h"

#include <string>
#include <utility>

namespace TeskWorks::Serialization {

class SerializationSettings {
public:
    // Key "Undefined", loading at creation.
    SerializationSettings() = default;
    explicit SerializationSettings(std::string key, bool loadOnInit = true)
        : _key(std::move(key)), _loadOnInit(loadOnInit)
    {}

    // The preference key under which the state text is stored. Components left at
    // "Undefined" share one text and overwrite each other's state.
    const std::string& Key() const { return _key; }
    // Load the state at the component's creation step.
    bool LoadOnInit() const { return _loadOnInit; }

    // The authored fields "_key" and "_loadOnInit".
    void Reflect(engine::Fields& f) { f("_key", _key)("_loadOnInit", _loadOnInit); }

private:
    std::string _key{SerializationUtils::UndefinedPreferenceKey};
    bool _loadOnInit = true;
};

}  // namespace TeskWorks::Serialization
