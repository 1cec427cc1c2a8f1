#pragma once
// TweenSettings<Self>: the chainable settings of a tween handle (each returns the handle):
//     Tweens::To(...).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(*this);
// Set them right after creating the tween (and before adding it to a sequence); settings
// on an ended tween are ignored.

#include "engine/core/EngineObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {

template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // Seconds to wait before the tween starts (and reads its start values).
    Self& SetDelay(float seconds)
    {
        return Set([&](TweenCore& c) { c.delay = seconds < 0 ? 0 : seconds; });
    }
    Self& SetEase(Ease ease)
    {
        return Set([&](TweenCore& c) { c.ease = ease; });
    }
    // Number of loops (-1: for ever; 0 counts as 1) and how each next loop plays.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        return Set([&](TweenCore& c) {
            c.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c.loopType = type;
        });
    }
    // On (the default): the tween ends when it completes. Off: it stays, to be restarted.
    Self& SetAutoKill(bool autoKill = true)
    {
        return Set([&](TweenCore& c) { c.autoKill = autoKill; });
    }
    // The clock that advances it; a manual tween may advance by unscaled time instead.
    Self& SetUpdate(UpdateMode mode, bool ignoreTimeScale = false)
    {
        return Set([&](TweenCore& c) {
            c.updateMode = mode;
            c.ignoreTimeScale = ignoreTimeScale || mode == UpdateMode::RealTime;
        });
    }
    // Binds the tween to an object: its destruction ends the tween without any callback,
    // and Tweens::KillTarget finds it.
    Self& SetTarget(const EngineObject& target)
    {
        return Set([&](TweenCore& c) { c.SetTarget(target); });
    }
    Self& SetTarget(const Transform& target)
    {
        return Set([&](TweenCore& c) { c.SetTarget(target); });
    }

    // Callbacks, run guarded (an exception is logged). None runs once the target is gone.
    Self& OnStart(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onStart = std::move(f); });
    }
    Self& OnUpdate(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onUpdate = std::move(f); });
    }
    Self& OnStepComplete(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onStepComplete = std::move(f); });
    }
    Self& OnComplete(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onComplete = std::move(f); });
    }
    Self& OnKill(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onKill = std::move(f); });
    }

protected:
    template <class F>
    Self& Set(F&& change)
    {
        if (auto core = Core()) change(*core);
        return static_cast<Self&>(*this);
    }
};

}  // namespace engine
