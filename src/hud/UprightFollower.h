#pragma once
// UprightFollower: keeps an object that rides on a turning parent (a health bar over a
// character that is flung and spins) upright, at its authored offset from the parent's
// position, whichever way the parent turns. Applied after every frame's updates.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class UprightFollower : public engine::Component {
public:
    // Places the object now (also done after every frame).
    void Apply();

    void OnCreate() override;
    void OnStart() override { Apply(); }
    void OnLateFrame() override { Apply(); }

private:
    engine::Vector3 _offset;
};
