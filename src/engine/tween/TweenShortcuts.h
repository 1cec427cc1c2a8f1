#pragma once
// Tween shortcuts for what the game animates. Each returns a playing tween bound to the
// thing it moves (so destroying it ends the tween silently, and KillTarget on it finds the
// tween), with the usual chainable settings:
//     TweenScale(GetTransform(), Vector3(1.3f, 1.3f, 1.3f), 0.5f).SetLoops(2, LoopType::Yoyo);

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOf.h"

#include <string>

namespace engine {

class Transform;

// ---- transforms (target: the transform) --------------------------------------------------
// The local scale to `scale`.
TweenOf<Vector3> TweenScale(Transform& transform, Vector3 scale, float duration);
// The local scale to `scale` on all three axes.
TweenOf<Vector3> TweenScale(Transform& transform, float scale, float duration);
// The local position to `position` / one of its coordinates to `value`.
TweenOf<Vector3> TweenLocalMove(Transform& transform, Vector3 position, float duration);
TweenOf<float> TweenLocalMoveX(Transform& transform, float x, float duration);
TweenOf<float> TweenLocalMoveY(Transform& transform, float y, float duration);
// The world position to `position`.
TweenOf<Vector3> TweenMove(Transform& transform, Vector3 position, float duration);
// The local rotation to the Euler angles `degrees`, along the shortest arc.
Tween TweenLocalRotate(Transform& transform, Vector3 degrees, float duration);

}  // namespace engine
