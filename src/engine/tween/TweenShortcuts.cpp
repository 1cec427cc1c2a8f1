#include "engine/tween/TweenShortcuts.h"

#include "engine/core/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

#include <memory>

namespace engine {

TweenOf<Vector3> TweenScale(Transform& transform, Vector3 scale, float duration)
{
    return Tweens::To<Vector3>([&transform] { return transform.LocalScale(); },
                               [&transform](Vector3 v) { transform.SetLocalScale(v); }, scale, duration)
        .SetTarget(transform);
}

TweenOf<Vector3> TweenScale(Transform& transform, float scale, float duration)
{
    return TweenScale(transform, Vector3(scale, scale, scale), duration);
}

TweenOf<Vector3> TweenLocalMove(Transform& transform, Vector3 position, float duration)
{
    return Tweens::To<Vector3>([&transform] { return transform.LocalPosition(); },
                               [&transform](Vector3 v) { transform.SetLocalPosition(v); }, position, duration)
        .SetTarget(transform);
}

TweenOf<float> TweenLocalMoveX(Transform& transform, float x, float duration)
{
    return Tweens::To<float>([&transform] { return transform.LocalPosition().x; },
                             [&transform](float v) {
                                 Vector3 p = transform.LocalPosition();
                                 p.x = v;
                                 transform.SetLocalPosition(p);
                             },
                             x, duration)
        .SetTarget(transform);
}

TweenOf<float> TweenLocalMoveY(Transform& transform, float y, float duration)
{
    return Tweens::To<float>([&transform] { return transform.LocalPosition().y; },
                             [&transform](float v) {
                                 Vector3 p = transform.LocalPosition();
                                 p.y = v;
                                 transform.SetLocalPosition(p);
                             },
                             y, duration)
        .SetTarget(transform);
}

TweenOf<Vector3> TweenMove(Transform& transform, Vector3 position, float duration)
{
    return Tweens::To<Vector3>([&transform] { return transform.Position(); },
                               [&transform](Vector3 v) { transform.SetPosition(v); }, position, duration)
        .SetTarget(transform);
}

Tween TweenLocalRotate(Transform& transform, Vector3 degrees, float duration)
{
    // The start rotation is taken when the tween starts (the getter runs then).
    auto start = std::make_shared<Quaternion>(Quaternion::Identity());
    const Quaternion end = Quaternion::Euler(degrees);
    return Tweens::To<float>(
               [&transform, start] {
                   *start = transform.LocalRotation();
                   return 0.0f;
               },
               [&transform, start, end](float t) { transform.SetLocalRotation(Quaternion::SlerpUnclamped(*start, end, t)); },
               1.0f, duration)
        .SetTarget(transform);
}

}  // namespace engine
