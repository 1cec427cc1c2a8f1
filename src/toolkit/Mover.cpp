/*
 * Sets up the whole movement once at the start; the looping tween then carries it without any
 * per-frame code here.
 */
#include "toolkit/Mover.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"

void Mover::Reflect(engine::Fields& f)
{
    f("_offset", _offset)("_direction", _direction)("_duration", _duration)("_type", _type);
}

void Mover::OnStart()
{
    engine::Transform& transform = GetTransform();
    // Read before the jump, so both ends are measured from the authored place: x 5 with offsets -1
    // and 2 swings between 4 and 7.
    const engine::Vector3 p = transform.LocalPosition();
    transform.SetLocalPosition(p + _direction * _offset.min);
    engine::TweenLocalMove(transform, p + _direction * _offset.max, _duration)
        .SetEase(_type)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
