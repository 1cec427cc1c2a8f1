/*
 * Turns calls on a weak handle into calls on the tween behind it. Queries go through Core and fall
 * back to false or zero, while commands go through Controllable, which also refuses a tween held
 * by a sequence. Both return a shared pointer, so the tween outlives the call even if a callback
 * kills it.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<TweenCore> TweenHandle::Core() const
{
    auto core = _core.lock();
    // The lock can still succeed on a killed tween while something else holds it, so the flag is
    // checked too.
    return core && !core->IsKilled() ? core : nullptr;
}

std::shared_ptr<TweenCore> TweenHandle::Controllable(const char* what) const
{
    auto core = Core();
    if (core && core->IsNested()) {
        Log::Warning("Tween: {} has no effect on a tween inside a sequence; control the sequence", what);
        return nullptr;
    }
    return core;
}

bool TweenHandle::IsActive() const
{
    return Core() != nullptr;
}

bool TweenHandle::IsPlaying() const
{
    const auto core = Core();
    return core && core->IsPlaying();
}

bool TweenHandle::IsComplete() const
{
    const auto core = Core();
    // An auto-kill tween that has finished is already killed, so this reads false for it.
    return core && core->IsComplete();
}

float TweenHandle::Elapsed() const
{
    const auto core = Core();
    return core ? static_cast<float>(core->Elapsed()) : 0.0f;
}

float TweenHandle::FullDuration() const
{
    const auto core = Core();
    return core ? static_cast<float>(core->FullDuration()) : 0.0f;
}

int TweenHandle::CompletedLoops() const
{
    const auto core = Core();
    return core ? core->CompletedLoops() : 0;
}

void TweenHandle::Play()
{
    if (auto core = Controllable("Play")) core->Play();
}

void TweenHandle::Pause()
{
    if (auto core = Controllable("Pause")) core->Pause();
}

void TweenHandle::Restart(bool includeDelay)
{
    if (auto core = Controllable("Restart")) core->Restart(includeDelay);
}

void TweenHandle::Complete()
{
    if (auto core = Controllable("Complete")) core->Complete();
}

void TweenHandle::Kill(bool complete)
{
    if (auto core = Controllable("Kill")) core->Kill(complete);
}

void TweenHandle::Goto(float seconds, bool andPlay)
{
    if (auto core = Controllable("Goto")) {
        // Forced, so the point is shown even if the time is unchanged. The play state is set
        // afterwards and so overrides one chosen by a callback during the move.
        core->GotoElapsed(seconds, true);
        if (andPlay)
            core->Play();
        else
            core->Pause();
    }
}

}  // namespace engine
