#pragma once
// QuadraticDrag: air drag that grows with the square of a 3D body's speed, a cap on its
// speed (1 unit per second) and on its angular speed, and a leash that puts the object
// back at its parent's origin when it drifts more than √10 units away.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody3D;
}

class QuadraticDrag : public engine::Component {
public:
    float quadraticDrag = 0.5f;
    float maxAngularVelocity = 10;
    // Share of the angular velocity kept each step, in [0, 1].
    float decay = 0.9f;

    // The public fields above.
    void Reflect(engine::Fields& f) override;
    // Takes the 3D body of the same object.
    void OnStart() override;
    // Drag, speed caps and the leash.
    void OnPhysicsStep() override;
    // The leash again, after the frame's updates.
    void OnLateFrame() override;

private:
    void KeepNearOrigin();

    engine::Ref<engine::RigidBody3D> rb;
};
