#pragma once
// Projectile: a turret's shot. An enemy it hits is knocked off its path and loses
// `_damageHP` hit points, and the shot is gone; anything else it touches leaves it flying
// until its lifetime ends (the turret destroys it 2 s after firing).
//
// Authored field: "_damageHP".

#include "engine/scene/Component.h"

class Projectile : public engine::Component {
public:
    void Reflect(engine::Fields& f) override;
    void OnContactBegin(const engine::Contact2D& contact) override;

    int DamageHP() const { return _damageHP; }

private:
    int _damageHP = 50;
};
