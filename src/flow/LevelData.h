#pragma once
// LevelData: one entry of the level catalogue — the object template of a level, whose
// root carries a LevelEnvironment.

#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"

#include <vector>

struct LevelData {
    engine::Ref<engine::ObjectTemplate> levelTemplate;

    // Authored as {"levelTemplate": {"asset": "levels/level_01.json"}}.
    void Reflect(engine::Fields& f) { f("levelTemplate", levelTemplate); }
};

// The catalogue as authored: an ordered list of level definitions.
using ReorderableLevelData = std::vector<LevelData>;
