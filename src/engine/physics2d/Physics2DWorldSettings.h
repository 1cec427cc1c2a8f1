#pragma once
// Physics2DWorldSettings: what a 2D world is made from (the runtime's composition root
// hands it over when it makes the world).

#include "engine/core/Vector2.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {

struct Physics2DWorldSettings {
    Vector2 gravity{0.0f, -9.81f};
    // Which layers touch which.
    LayerMatrix collisions;
    // Box2D's solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;
};

}  // namespace engine
