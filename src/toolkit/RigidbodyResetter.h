#pragma once
// RigidbodyResetter: remembers the local pose of every 3D body on its object and below it
// when created, and puts them all back, at rest, on Reset().

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class RigidBody3D;
}

class RigidbodyResetter : public engine::Component {
public:
    // Finds the bodies (hierarchy order) and records their local poses.
    void OnCreate() override;
    // Every body, in order: velocities zero, local position and rotation as recorded.
    void Reset();

    std::size_t BodyCount() const { return _bodies.size(); }

private:
    std::vector<engine::Ref<engine::RigidBody3D>> _bodies;
    std::vector<engine::Quaternion> _localRotations;
    std::vector<engine::Vector3> _localPositions;
};
