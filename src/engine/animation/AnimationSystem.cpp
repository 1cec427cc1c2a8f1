/*
 * Keeps a list of references to registered animators, advances the started and enabled ones
 * through the runtime's Guard, and afterwards drops references that have become empty.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Runtime.h"

namespace engine {

void AnimationSystem::Register(Animator& animator)
{
    _animators.emplace_back(&animator);
}

void AnimationSystem::Animate(float deltaTime)
{
    // The count is fixed and access is by index because a clip event may create an animator,
    // growing the vector; the newcomer waits for the next call.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = _animators[i].Get();
        if (animator == nullptr || !animator->IsStarted() || !animator->IsActiveAndEnabled()) continue;
        _runtime.Guard(animator, "Animate", [animator, deltaTime] { animator->Advance(deltaTime); });
    }
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
}

std::vector<Animator*> AnimationSystem::Animators() const
{
    std::vector<Animator*> result;
    for (const Ref<Animator>& a : _animators) {
        if (Animator* animator = a.Get()) result.push_back(animator);
    }
    return result;
}

}  // namespace engine
