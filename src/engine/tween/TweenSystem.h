#pragma once
// TweenSystem: owns the runtime's top-level tweens and advances them once per frame in
// the tween stage (after animators, before OnLateFrame): scaled tweens by the frame's
// scaled time, real-time tweens by its unscaled time; manual tweens only through
// ManualUpdate. Tweens made during the update first move in the next one. Reach it with
// Runtime::GetSystem<TweenSystem>() or, simpler, through Tweens.

#include "engine/scene/RuntimeSystem.h"
#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace engine {

class Runtime;

class TweenSystem : public RuntimeSystem {
public:
    explicit TweenSystem(Runtime& runtime) : _runtime(runtime) {}

    // Takes ownership of a new top-level tween; it plays from the next update.
    void Add(std::shared_ptr<TweenCore> tween);

    void UpdateTweens() override;
    // Advances the manual tweens by deltaTime (or unscaledDeltaTime for those that ignore
    // the time scale).
    void ManualUpdate(float deltaTime, float unscaledDeltaTime);

    // Kills every tween bound to the object behind `key` (or holding one that is);
    // returns how many.
    int KillTarget(const void* key, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* key) const;
    // Active top-level tweens (sequences count once).
    int ActiveCount() const;

private:
    void Step(bool manual, double scaledDelta, double unscaledDelta);
    void Compact();

    Runtime& _runtime;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

}  // namespace engine
