#pragma once
// TweenCore: the timeline that every tween and sequence shares — delay, duration, loops,
// ease, callbacks and the bound target — and the one operation that moves it,
// GotoElapsed. Value tweens and sequences derive from it and say what a point of the
// timeline means (Startup reads start values, Apply shows a point).
//
// Top-level tweens are owned by the runtime's TweenSystem; a tween inside a sequence is
// owned by that sequence. Game code holds weak handles only (TweenHandle and friends), so
// a handle stays safe after its tween has ended.

#include "engine/core/EngineObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenEnums.h"

#include <functional>
#include <memory>

namespace engine {

class Component;
class Transform;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- settings ------------------------------------------------------------------
    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    UpdateMode updateMode = UpdateMode::Scaled;
    bool ignoreTimeScale = false;  // manual mode: advanced by the unscaled time
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // ---- target --------------------------------------------------------------------
    // Binds the tween to an engine object (or a transform, through its scene object's
    // life): once it is destroyed the tween is killed without any callback.
    void SetTarget(const EngineObject& object);
    void SetTarget(const Transform& transform);
    bool HasTarget() const { return _targetKey != nullptr; }
    // True if this tween, or one that it holds, is bound to the object behind `key`.
    virtual bool UsesTarget(const void* key) const { return _targetKey != nullptr && _targetKey == key; }
    // True if this tween, or one that it holds, has lost its target.
    virtual bool HasLostTarget() const;

    // ---- state ---------------------------------------------------------------------
    bool IsStarted() const { return _started; }
    bool IsPlaying() const { return _playing && !_killed && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsKilled() const { return _killed; }
    bool IsNested() const { return _nested; }
    double Elapsed() const { return _elapsed; }
    int CompletedLoops() const { return _completedLoops; }
    // Delay plus duration times loops; infinity for endless loops.
    double FullDuration() const;
    // Speed-based tweens: `duration` holds a speed until the tween starts.
    virtual bool IsSpeedBased() const { return false; }

    // ---- control -------------------------------------------------------------------
    // Moves the timeline to `elapsed` seconds from the start (delay included), showing
    // that point and firing the callbacks passed on the way. `force` re-shows an
    // unchanged point.
    void GotoElapsed(double elapsed, bool force = false);
    // Advances a playing top-level tween by dt seconds; an auto-kill tween that completes
    // is killed.
    void Advance(double dt);
    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    // Back to the start (before the delay when includeDelay) and playing.
    void Restart(bool includeDelay = true);
    // Back to the start values without changing whether it plays.
    void RewindKeepingPlayState();
    // Jumps to the end and fires OnComplete (endless loops: no effect). Callbacks inside
    // a sequence are skipped unless withCallbacks.
    void Complete(bool withCallbacks = false);
    // Ends the tween (completing it first when asked); OnKill fires.
    void Kill(bool complete = false);
    // Ends the tween without any callback (its target is gone).
    void KillSilently();

    // Marks the tween as held by a sequence (it is no longer updated on its own).
    void MarkNested() { _nested = true; }

    // Suppresses every callback while an instance lives (rewinds, silent completion).
    class MuteScope {
    public:
        MuteScope() { ++_muteDepth; }
        ~MuteScope() { --_muteDepth; }
        MuteScope(const MuteScope&) = delete;
        MuteScope& operator=(const MuteScope&) = delete;
    };

protected:
    // Called once when the timeline first passes the end of the delay: read start values.
    virtual void Startup() {}
    // Shows the point `progress` (0–1 along the forward timeline, after a yoyo loop's
    // reversal) of loop `loop`.
    virtual void Apply(double progress, int loop) = 0;
    // Runs a callback guarded, unless muted, killed or the target is gone.
    void Call(const std::function<void()>& callback);

private:
    struct Point {
        int loop = 0;
        double fraction = 0;
        bool finished = false;
    };
    Point PointAt(double elapsed) const;
    void ApplyAt(int loop, double fraction);

    // Open MuteScopes on this thread. A scope is only open while a tween is rewound or
    // completed silently, a call that runs no game code, so it never reaches into another
    // runtime's tweens.
    static inline constinit thread_local int _muteDepth = 0;

    std::shared_ptr<ObjectLife> _targetLife;
    const void* _targetKey = nullptr;
    const Component* _targetComponent = nullptr;

    double _elapsed = 0;
    int _loop = 0;
    int _completedLoops = 0;
    bool _started = false;
    bool _shown = false;
    bool _playing = true;
    bool _complete = false;
    bool _killed = false;
    bool _nested = false;
};

}  // namespace engine
