#pragma once
// ScoreType: the kinds of HUD counters. Only Coin is used by the game's code; the others
// exist for counters a HUD may show. Shared by every layer that counts something.

#include "engine/scene/FieldCodec.h"

#include <cstdint>

enum class ScoreType : std::int32_t { Coin = 0, Money = 1, Gem = 2, Wood = 3, Heart = 4 };

ENGINE_ENUM_NAMES(ScoreType, {"Coin", ScoreType::Coin}, {"Money", ScoreType::Money}, {"Gem", ScoreType::Gem},
                  {"Wood", ScoreType::Wood}, {"Heart", ScoreType::Heart});
