#pragma once
// TweenHandle: a weak handle to a tween or sequence. Every call is safe at any time:
// once the tween has ended (completed with auto-kill, killed, or its target destroyed)
// queries read as "not active" and commands do nothing.
//
// Tweens inside a sequence play as part of it: control the sequence, not them.

#include "engine/tween/TweenCore.h"

#include <memory>

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    // True while the tween exists (not killed). An auto-kill tween ends when it completes.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played from the start, delay included; the full length with every loop
    // (infinity for endless loops); loops finished.
    float Elapsed() const;
    float FullDuration() const;
    int CompletedLoops() const;

    // Resumes / pauses playback.
    void Play();
    void Pause();
    // Plays again from the start (waiting for the delay again when includeDelay).
    void Restart(bool includeDelay = true);
    // Jumps to the end: values at their final point, OnComplete fired (no effect on
    // endless loops); an auto-kill tween then ends. A sequence skips the callbacks it
    // holds on the way.
    void Complete();
    // Ends the tween where it is (completing it first when asked). OnKill fires.
    void Kill(bool complete = false);
    // Moves to `seconds` from the start (delay included) and plays from there if asked.
    void Goto(float seconds, bool andPlay = false);

    // The tween itself, or nullptr once it has ended. For the engine's own use.
    std::shared_ptr<TweenCore> Core() const;

protected:
    // The tween if it may be controlled on its own (active and not in a sequence).
    std::shared_ptr<TweenCore> Controllable(const char* what) const;

    std::weak_ptr<TweenCore> _core;
};

}  // namespace engine
