#pragma once
// ForceMode: how RigidBody3D::AddForce / AddTorque apply their vector.
//   Force          over the next step, through the mass (or inertia)
//   Acceleration   over the next step, whatever the mass
//   Impulse        at once, through the mass (or inertia)
//   VelocityChange at once, whatever the mass

#include "engine/scene/FieldCodec.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ForceMode, {"Force", engine::ForceMode::Force},
                  {"Acceleration", engine::ForceMode::Acceleration}, {"Impulse", engine::ForceMode::Impulse},
                  {"VelocityChange", engine::ForceMode::VelocityChange});
