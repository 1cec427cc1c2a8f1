#pragma once
// QuadraticDrag2D: air drag that grows with the square of a 2D body's speed, and a capped,
// decaying spin (angular velocities in degrees per second).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody2D;
}

class QuadraticDrag2D : public engine::Component {
public:
    float quadraticDrag = 0.5f;
    float maxAngularVelocity = 10;
    // Share of the angular velocity kept each step, in [0, 1].
    float decay = 0.9f;

    // The public fields above.
    void Reflect(engine::Fields& f) override;
    // Takes the 2D body of the same object.
    void OnStart() override;
    // Drag force and spin cap.
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::RigidBody2D> rb;
};
