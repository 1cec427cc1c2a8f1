#pragma once
// GameStateCheckpoint: a content asset (JSON) holding a snapshot of preference entries
// that a GameStateCheckpointLoader writes into the preference store:
//
//     {"isActive": true, "alwaysLoadOnInit": false,
//      "preferenceSnapshot": [{"Key": "CurrentLevel", "Type": "Int", "Value": "4"}]}
//
// Every field may be left out (defaults: active, applied on every run, no entries).

#include "engine/scene/Asset.h"
#include "engine/scene/Fields.h"
#include "framework/persistence/PreferenceItem.h"

#include <vector>

namespace TeskWorks::GameStateCheckpoint {

class GameStateCheckpoint : public engine::Asset {
public:
    // Apply this checkpoint at all.
    bool isActive = true;
    // Apply it on every run, not only on the first.
    bool alwaysLoadOnInit = true;
    // The entries to write, in order.
    std::vector<PreferenceItem> preferenceSnapshot;

    void Reflect(engine::Fields& f);
    // Sets each item's Name to its label (what the editor does on every change).
    void RefreshNames();

    // Installs the asset loader (once, at start-up).
    static void RegisterLoader();
};

}  // namespace TeskWorks::GameStateCheckpoint
