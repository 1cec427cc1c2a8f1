/*
 * Steps one shared list of tweens from two entry points: the frame update passes the clock's
 * deltas, the manual update passes the caller's, and both go through Step. Killing only marks
 * entries here. They stay listed until Compact runs at the end of a step, so each loop and query
 * skips killed or nested tweens itself.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

void TweenSystem::Add(std::shared_ptr<TweenCore> tween)
{
    if (tween) _tweens.push_back(std::move(tween));
}

void TweenSystem::UpdateTweens()
{
    const TimeState& clock = _runtime.Clock();
    Step(false, clock.deltaTime, clock.unscaledDeltaTime);
}

void TweenSystem::ManualUpdate(float deltaTime, float unscaledDeltaTime)
{
    Step(true, deltaTime, unscaledDeltaTime);
}

void TweenSystem::Step(bool manual, double scaledDelta, double unscaledDelta)
{
    // Tweens added while stepping wait for the next step.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The shared_ptr is copied because a callback inside Advance may add tweens and reallocate
        // the vector, which would leave a reference dangling.
        const std::shared_ptr<TweenCore> tween = _tweens[i];
        if (tween->IsKilled() || tween->IsNested()) continue;
        if ((tween->updateMode == UpdateMode::Manual) != manual) continue;
        const double dt = tween->ignoreTimeScale ? unscaledDelta : scaledDelta;
        if (!_runtime.Guard(nullptr, "tween update", [&] { tween->Advance(dt); })) {
            tween->KillSilently();  // a failing setter would fail again every frame
        }
    }
    // Erasing waits until the loop is over, since removing entries inside it would shift the
    // indexes and leave count too large.
    Compact();
}

void TweenSystem::Compact()
{
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->IsKilled() || t->IsNested(); });
}

int TweenSystem::KillTarget(const void* key, bool complete)
{
    int killed = 0;
    // Iterates a copy because Kill may run callbacks that add tweens to _tweens, which would
    // invalidate the iterators.
    const std::vector<std::shared_ptr<TweenCore>> snapshot = _tweens;
    for (const auto& tween : snapshot) {
        if (tween->IsKilled() || tween->IsNested() || !tween->UsesTarget(key)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll(bool complete)
{
    int killed = 0;
    const std::vector<std::shared_ptr<TweenCore>> snapshot = _tweens;
    for (const auto& tween : snapshot) {
        if (tween->IsKilled() || tween->IsNested()) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

bool TweenSystem::IsTweening(const void* key) const
{
    return std::any_of(_tweens.begin(), _tweens.end(), [key](const std::shared_ptr<TweenCore>& t) {
        return !t->IsKilled() && !t->IsNested() && t->IsPlaying() && t->UsesTarget(key);
    });
}

int TweenSystem::ActiveCount() const
{
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
        return !t->IsKilled() && !t->IsNested();
    }));
}

}  // namespace engine
