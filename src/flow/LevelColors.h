#pragma once
// LevelColors: one colour scheme a level may be drawn in.

#include "engine/core/Color.h"
#include "engine/scene/Fields.h"

struct LevelColors {
    engine::Color Ground = engine::Color::White();

    // Authored as {"Ground": [r, g, b, a]}.
    void Reflect(engine::Fields& f) { f("Ground", Ground); }
};
