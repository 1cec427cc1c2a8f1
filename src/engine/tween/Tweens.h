#pragma once
// Tweens: the tween facade of the current runtime.
//
//     float _alpha = 0;
//     Tweens::To<float>([this] { return _alpha; }, [this](float a) { _alpha = a; }, 1.0f, 0.5f)
//         .SetTarget(*this).SetEase(Ease::OutBack);
//
// A new tween plays at once (from the next tween update, with the default ease OutQuad,
// one loop and auto-kill on) and reads its start value when it starts. Bind each tween
// to the object it animates with SetTarget: the object's destruction then ends the tween
// silently, and KillTarget finds it. Shortcuts for transforms, materials and widgets are
// in TweenShortcuts.h.

#include "engine/core/EngineObject.h"
#include "engine/tween/DelayTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOf.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Transform;

class Tweens {
public:
    // A tween of a value from its getter's value (read when the tween starts) to
    // `endValue` over `duration` seconds. T: float, int, Vector2, Vector3, Color or
    // std::string (a typewriter: letters appear one by one, <tags> kept whole).
    template <class T>
    static TweenOf<T> To(std::type_identity_t<std::function<T()>> getter,
                         std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration)
    {
        auto tween =
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(endValue), duration);
        Register(tween);
        return TweenOf<T>(tween);
    }

    // An empty sequence, playing from the next tween update.
    static Sequence NewSequence();

    // Calls `callback` after `seconds` of scaled time (or of real time, unaffected by the
    // time scale). Bind it to its owner with SetTarget(*this) so it never calls into a
    // destroyed component.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime = false);

    // Ends every tween bound to the target (sequences holding such a tween included),
    // completing them first when asked; returns how many ended.
    static int KillTarget(const EngineObject& target, bool complete = false);
    static int KillTarget(const Transform& target, bool complete = false);
    // Ends every tween of the runtime.
    static int KillAll(bool complete = false);
    // True if a playing tween is bound to the target.
    static bool IsTweening(const EngineObject& target);
    static bool IsTweening(const Transform& target);

    // Advances the tweens made with SetUpdate(UpdateMode::Manual) by deltaTime (those
    // that ignore the time scale by unscaledDeltaTime).
    static void ManualUpdate(float deltaTime, float unscaledDeltaTime);

    // Active top-level tweens of the runtime (for the debug overlay and tests).
    static int ActiveCount();

private:
    static void Register(std::shared_ptr<TweenCore> tween);
};

}  // namespace engine
