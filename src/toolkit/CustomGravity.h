#pragma once
// CustomGravity: a constant push on the 3D body of its object every physics step, in the
// chosen force mode (by default an acceleration: a gravity of its own).

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics3d/ForceMode.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody3D;
}

class CustomGravity : public engine::Component {
public:
    engine::Vector3 force{0, -9.81f, 0};
    engine::ForceMode forceMode = engine::ForceMode::Acceleration;

    // "force", "forceMode".
    void Reflect(engine::Fields& f) override;
    // Takes the 3D body of the same object.
    void OnCreate() override;
    // Adds `force` with `forceMode`.
    void OnPhysicsStep() override;

    // Sets the vertical component of `force`.
    void SetYGravity(float yGravity) { force.y = yGravity; }
    // The body pushed, or nullptr.
    engine::RigidBody3D* Body() const { return _body.Get(); }

private:
    engine::Ref<engine::RigidBody3D> _body;
    // Authored but unused.
    int _minVelocityYForAirDrag = 0;
};
