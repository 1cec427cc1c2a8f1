/*
 * Forwards static calls to the TweenSystem of the current runtime. Creating a tween goes through
 * System(), which needs a current runtime, while kills, queries and manual updates go through
 * SystemIfAny() and do nothing, or return 0 or false, when there is no runtime or system.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {
TweenSystem& System()
{
    return Runtime::Current().GetSystem<TweenSystem>();
}
TweenSystem* SystemIfAny()
{
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime != nullptr ? runtime->FindSystem<TweenSystem>() : nullptr;
}
}  // namespace

void Tweens::Register(std::shared_ptr<TweenCore> tween)
{
    System().Add(std::move(tween));
}

Sequence Tweens::NewSequence()
{
    auto sequence = std::make_shared<SequenceCore>();
    Register(sequence);
    return Sequence(sequence);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool realTime)
{
    // A negative delay counts as 0, so the callback is still left to a tween update rather than
    // run here.
    auto tween = std::make_shared<DelayTween>(seconds < 0 ? 0 : seconds);
    tween->onComplete = std::move(callback);
    // Both fields are set because TweenSystem picks the delta from ignoreTimeScale alone;
    // updateMode only tells it whether the tween is manual.
    if (realTime) {
        tween->updateMode = UpdateMode::RealTime;
        tween->ignoreTimeScale = true;
    }
    Register(tween);
    // The handle is built from a weak_ptr, so holding it does not keep the tween alive; the
    // system's list does.
    return Tween(std::weak_ptr<TweenCore>(tween));
}

int Tweens::KillTarget(const EngineObject& target, bool complete)
{
    TweenSystem* system = SystemIfAny();
    return system != nullptr ? system->KillTarget(&target, complete) : 0;
}

int Tweens::KillTarget(const Transform& target, bool complete)
{
    TweenSystem* system = SystemIfAny();
    return system != nullptr ? system->KillTarget(&target, complete) : 0;
}

int Tweens::KillAll(bool complete)
{
    TweenSystem* system = SystemIfAny();
    return system != nullptr ? system->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const EngineObject& target)
{
    TweenSystem* system = SystemIfAny();
    return system != nullptr && system->IsTweening(&target);
}

bool Tweens::IsTweening(const Transform& target)
{
    TweenSystem* system = SystemIfAny();
    return system != nullptr && system->IsTweening(&target);
}

void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime)
{
    if (TweenSystem* system = SystemIfAny()) system->ManualUpdate(deltaTime, unscaledDeltaTime);
}

int Tweens::ActiveCount()
{
    TweenSystem* system = SystemIfAny();
    return system != nullptr ? system->ActiveCount() : 0;
}

}  // namespace engine
