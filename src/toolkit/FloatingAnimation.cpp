/*
 * Starts a single tween and leaves it running; the end point is computed from the fields and local
 * position at that moment, so later changes to them do not move it.
 */
#include "toolkit/FloatingAnimation.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"

void FloatingAnimation::Reflect(engine::Fields& f)
{
    f("_direction", _direction)("_easeType", _easeType)("_moveAmount", _moveAmount)("_stepDuration", _stepDuration);
}

void FloatingAnimation::OnStart()
{
    engine::Transform& transform = GetTransform();
    engine::TweenLocalMove(transform, transform.LocalPosition() + _direction * _moveAmount, _stepDuration)
        .SetEase(_easeType)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
