#pragma once
// FloatingAnimation: makes an object bob for ever: from its authored local position it
// moves by `_direction` × `_moveAmount` in `_stepDuration` seconds and back.
//
// Authored fields: "_direction" ((0, 0, 1) by default; a side view wants (0, 1, 0)),
// "_easeType" (InCubic by default), "_moveAmount" (1), "_stepDuration" (seconds one way,
// 0.6).

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

class FloatingAnimation : public engine::Component {
public:
    void Reflect(engine::Fields& f) override;
    // Starts the endless bob.
    void OnStart() override;

private:
    engine::Vector3 _direction{0, 0, 1};
    engine::Ease _easeType = engine::Ease::InCubic;
    float _moveAmount = 1;
    float _stepDuration = 0.6f;
};
