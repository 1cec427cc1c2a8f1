#pragma once
// Body2D: the Physics2DWorld's record of one simulated RigidBody2D (internal to the 2D
// physics): its Box2D body, the colliders that belong to it, transform sync, pending moves
// and the poses interpolation draws between. It exists while the body is in the world.

#include "engine/core/Vector2.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/TransformSync.h"

#include <vector>

class b2Body;

namespace engine {

class Collider2D;

struct Body2D {
    RigidBody2D* component = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;  // in attachment order
    int depth = 0;  // ancestors of the object: parents' bodies are written first
    TransformSync sync;
    bool needsWrite = false;  // only a parent moved: the transform is put back after the step
    bool drawnBetween = false;  // the transform shows an interpolated pose
    PendingMove2D move;
    // Velocities before a move's step changed them (restored after it).
    Vector2 velocityBeforeMove;
    float angularVelocityBeforeMove = 0;
    // The pose before and after the last step (radians), for interpolation.
    Vector2 previousPosition, currentPosition;
    float previousAngle = 0, currentAngle = 0;
};

}  // namespace engine
