#pragma once
// AnimationSystem: advances every enabled animator of active objects once per frame, in
// the animation stage (after OnFrame and coroutines, before tweens), by the scaled frame
// time, in the order the animators were created.

#include "engine/core/Ref.h"
#include "engine/scene/RuntimeSystem.h"

#include <vector>

namespace engine {

class Animator;
class Runtime;

class AnimationSystem : public RuntimeSystem {
public:
    explicit AnimationSystem(Runtime& runtime) : _runtime(runtime) {}

    // Called by an animator when it is created.
    void Register(Animator& animator);
    void Animate(float deltaTime) override;
    // The animators that still exist, in creation order.
    std::vector<Animator*> Animators() const;

private:
    Runtime& _runtime;
    std::vector<Ref<Animator>> _animators;
};

}  // namespace engine
