#pragma once
// GroundedChecker: whether the object rests on ground or a ramp — a contact with an
// object tagged "Ground" or "Ramp" whose first contact normal points up (y > 0.5).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Collider2D;
}

class GroundedChecker : public engine::Component {
public:
    // Track the contacts with ground and ramps that hold the object up.
    void OnContactBegin(const engine::Contact2D& contact) override;
    void OnContactEnd(const engine::Contact2D& contact) override;

    // At least one such contact is touching.
    bool Grounded() const { return _grounded; }

private:
    std::vector<engine::Ref<engine::Collider2D>> _groundColliders;
    bool _grounded = false;
};
