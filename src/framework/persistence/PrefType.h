#pragma once
// PrefType: the kind of a preference entry in a checkpoint.

#include "engine/scene/FieldCodec.h"

#include <cstdint>

namespace TeskWorks::GameStateCheckpoint {

enum class PrefType : std::int32_t {
    String = 0,
    Int = 1,
    Float = 2,
};

}  // namespace TeskWorks::GameStateCheckpoint

ENGINE_ENUM_NAMES(TeskWorks::GameStateCheckpoint::PrefType,
                  {"String", TeskWorks::GameStateCheckpoint::PrefType::String},
                  {"Int", TeskWorks::GameStateCheckpoint::PrefType::Int},
                  {"Float", TeskWorks::GameStateCheckpoint::PrefType::Float});
