#pragma once
// RadarTargetSelector: chooses what the radar (RadarManager) points at. Every frame, as
// seen from the level's tower: a living friendly character out of view first, else the
// living enemy out of view nearest to the tower (one flung high above the screen, say),
// else nothing, and the indicator hides.

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class RadarTargetSelector : public engine::Component {
public:
    void OnFrame() override;

    // The character out of view the radar should follow, or nullptr.
    static engine::Transform* ChooseTarget();
};
