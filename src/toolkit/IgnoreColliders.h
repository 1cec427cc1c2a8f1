#pragma once
// IgnoreColliders: when created, stops every 3D collider of one group from colliding with
// every collider of the other (both groups authored; nothing happens if either is empty).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Collider3D;
}

class IgnoreColliders : public engine::Component {
public:
    // "_groupA", "_groupB".
    void Reflect(engine::Fields& f) override;
    // Switches the pairs off in the 3D physics.
    void OnCreate() override;

private:
    std::vector<engine::Ref<engine::Collider3D>> _groupA;
    std::vector<engine::Ref<engine::Collider3D>> _groupB;
};
