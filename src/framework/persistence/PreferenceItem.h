#pragma once
// PreferenceItem: one preference entry of a checkpoint — key, kind and value as text.
// `Name` is the entry's label, rebuilt from key and value whenever the checkpoint loads.

#include "engine/scene/Fields.h"
#include "framework/persistence/PrefType.h"

#include <string>

namespace TeskWorks::GameStateCheckpoint {

struct PreferenceItem {
    std::string Name;
    std::string Key;
    PrefType Type = PrefType::String;
    std::string Value;

    // Key, ":", a tab, Value.
    std::string Label() const { return Key + ":\t" + Value; }

    // The authored fields "Key", "Type" and "Value" (Name is not authored).
    void Reflect(engine::Fields& f) { f("Key", Key)("Type", Type)("Value", Value); }
};

}  // namespace TeskWorks::GameStateCheckpoint
