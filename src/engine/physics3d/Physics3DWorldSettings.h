#pragma once
// Physics3DWorldSettings: what a 3D world is made from (the runtime's composition root
// hands it over when it makes the world).

#include "engine/core/Vector3.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {

struct Physics3DWorldSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    LayerMatrix collisions;
    // Bullet's solver iterations per step (ragdoll chains hold together under fast throws).
    int solverIterations = 25;
};

}  // namespace engine
