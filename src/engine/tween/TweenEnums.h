#pragma once
// Loop kinds and update modes of tweens, as content names them.

#include "engine/scene/FieldCodec.h"

namespace engine {

// How a tween with several loops plays its next loop: from the start again (Restart),
// or back the way it came (Yoyo: there, back, there, ...).
enum class LoopType { Restart, Yoyo };

// Which clock advances a tween: the scaled frame time (stands still while the time scale
// is 0), real time (unscaled), or only explicit Tweens::ManualUpdate calls.
enum class UpdateMode { Scaled, RealTime, Manual };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LoopType, {"Restart", engine::LoopType::Restart}, {"Yoyo", engine::LoopType::Yoyo});
ENGINE_ENUM_NAMES(engine::UpdateMode, {"Scaled", engine::UpdateMode::Scaled},
                  {"RealTime", engine::UpdateMode::RealTime}, {"Manual", engine::UpdateMode::Manual});
