#pragma once
// Mover: swings a level object (a wall, a platform) back and forth along a direction for
// ever. Before its first frame the object jumps to its authored local position plus
// `_direction` × `_offset.min`, then travels to the position plus `_direction` ×
// `_offset.max` in `_duration` seconds and back, again and again.
//
// Authored fields: "_offset" ({"min", "max"}, the two end offsets), "_direction"
// ((1, 0, 0) by default), "_duration" (seconds one way, 10 by default), "_type" (easing).
//
//     {"type": "Mover", "fields": {"_offset": {"min": -1, "max": 2}, "_duration": 3, "_type": "InOutSine"}}

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "framework/timers/FloatRange.h"

class Mover : public engine::Component {
public:
    void Reflect(engine::Fields& f) override;
    // Jumps to the first end and starts the endless swing.
    void OnStart() override;

private:
    TeskWorks::FloatRange _offset;
    engine::Vector3 _direction{1, 0, 0};
    float _duration = 10;
    engine::Ease _type = engine::Ease::Linear;
};
