/*
 * Moves a tween along its timeline: PointAt turns elapsed seconds into a loop and a fraction,
 * GotoElapsed walks there from the loop last shown, and ApplyAt passes points to the derived
 * class's Apply. Advance, Restart and Complete all move through GotoElapsed. Callbacks may kill
 * the tween, so _killed is tested again after them before more state changes. A lost target ends
 * the tween silently, while Kill on a live one fires onKill.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {


namespace {
// More loop ends than this in one step are counted without being shown one by one.
constexpr int kMaxLoopEndsShown = 1000;
}  // namespace

void TweenCore::SetTarget(const EngineObject& object)
{
    _targetLife = object.Life();
    // Used here only to compare identity and never dereferenced; the life record tells whether the
    // object still exists.
    _targetKey = &object;
    _targetComponent = dynamic_cast<const Component*>(&object);
}

void TweenCore::SetTarget(const Transform& transform)
{
    _targetLife = transform.Owner().Life();
    _targetKey = &transform;
    _targetComponent = nullptr;
}

bool TweenCore::HasLostTarget() const
{
    // A tween that was never bound has no key, so it cannot lose its target.
    return _targetKey != nullptr && (!_targetLife || _targetLife->object == nullptr);
}

double TweenCore::FullDuration() const
{
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // Zero loops count as one and a negative duration as zero. Delay 0.5, duration 2 and 3 loops
    // give 6.5.
    return static_cast<double>(delay) + static_cast<double>(std::max(0.0f, duration)) * std::max(1, loops);
}

// With delay 1, duration 2 and 3 loops, elapsed 4.5 is 3.5 past the delay: loop 1, fraction 0.75.
// Elapsed 7 stays on loop 2 at fraction 1, finished, rather than opening a loop 3.
TweenCore::Point TweenCore::PointAt(double elapsed) const
{
    const double inner = elapsed - delay;
    const int loopCount = loops < 0 ? -1 : std::max(1, loops);
    if (inner < 0) return {0, 0.0, false};
    if (duration <= 0) {
        if (loopCount < 0) return {0, 1.0, false};
        return {loopCount - 1, 1.0, true};
    }
    const double whole = std::floor(inner / duration);
    if (loopCount >= 0 && whole >= loopCount) return {loopCount - 1, 1.0, true};
    // Keeps the cast to int in range on endless loops; the fraction still uses the uncapped count.
    const double cappedWhole = std::min(whole, static_cast<double>(std::numeric_limits<int>::max() / 2));
    return {static_cast<int>(cappedWhole), std::clamp((inner - whole * duration) / duration, 0.0, 1.0), false};
}

void TweenCore::ApplyAt(int loop, double fraction)
{
    // Odd yoyo loops run in reverse: loop 1 at fraction 0.25 shows progress 0.75.
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
    Apply(backwards ? 1.0 - fraction : fraction, loop);
}

void TweenCore::GotoElapsed(double elapsed, bool force)
{
    if (_killed) return;
    elapsed = std::max(0.0, elapsed);
    if (loops >= 0) elapsed = std::min(elapsed, FullDuration());
    if (_shown && !force && elapsed == _elapsed) return;
    _elapsed = elapsed;
    if (!_started) {
        // Still inside the delay: the time is stored, but nothing is shown and no callback fires.
        if (elapsed < delay) return;
        _started = true;
        Startup();
        // Startup may turn a speed into a duration, so the end is worked out and clamped again.
        if (loops >= 0) _elapsed = elapsed = std::min(elapsed, FullDuration());
        Call(onStart);
        if (_killed) return;
    }
    _shown = true;
    const int loopCount = std::max(1, loops);
    const Point target = PointAt(elapsed);

    // Forward over loop ends: each finished loop is shown at its end before the next.
    if (target.loop - _loop > kMaxLoopEndsShown) {
        // Going from loop 0 to 5000 sets _loop to 4999, so the walk below shows a single loop end.
        _loop = target.loop - 1;
        _completedLoops = std::max(_completedLoops, _loop);
    }
    while (_loop < target.loop) {
        ApplyAt(_loop, 1.0);
        ++_loop;
        if (_completedLoops < _loop) {
            _completedLoops = _loop;
            Call(onStepComplete);
        }
        if (_killed) return;
    }
    if (target.loop < _loop) {
        _loop = target.loop;
        // Lowering the count lets onStepComplete fire again when these loops are passed forward
        // once more.
        _completedLoops = std::min(_completedLoops, target.loop);
    }
    ApplyAt(_loop, target.fraction);
    if (_killed) return;
    Call(onUpdate);
    if (_killed) return;
    if (target.finished) {
        // The walk above cannot count the last loop, as a finished point keeps its index: with 3
        // loops the count goes from 2 to 3 here.
        if (_completedLoops < loopCount) {
            _completedLoops = loopCount;
            Call(onStepComplete);
            if (_killed) return;
        }
        if (!_complete) {
            _complete = true;
            Call(onComplete);
        }
    } else {
        // Moving off the end lets onComplete fire at the next arrival.
        _complete = false;
    }
}

void TweenCore::Advance(double dt)
{
    if (_killed || !_playing || _complete) return;
    // Tested before moving, so that Apply does not run for a destroyed target.
    if (HasLostTarget()) {
        KillSilently();
        return;
    }
    GotoElapsed(_elapsed + std::max(0.0, dt));
    if (_complete && autoKill && !_killed) Kill(false);
}

void TweenCore::Restart(bool includeDelay)
{
    if (_killed) return;
    RewindKeepingPlayState();
    if (!includeDelay) {
        MuteScope mute;
        GotoElapsed(delay, true);
    }
    _playing = true;
}

void TweenCore::RewindKeepingPlayState()
{
    if (_killed) return;
    _complete = false;
    // Only a started tween has read its start values and can show them again. It stays started, so
    // Startup does not run twice.
    if (_started) {
        MuteScope mute;
        GotoElapsed(0, true);
    } else {
        _elapsed = 0;
    }
    // Reset after the move: with no delay and no length, time 0 is also the end, and GotoElapsed
    // has just marked the tween complete.
    _loop = 0;
    _completedLoops = 0;
    _complete = false;
}

void TweenCore::Complete(bool withCallbacks)
{
    if (_killed || loops < 0) return;
    if (HasLostTarget()) {
        KillSilently();
        return;
    }
    const bool wasComplete = _complete;
    if (withCallbacks) {
        GotoElapsed(FullDuration(), true);  // fires OnComplete itself on reaching the end
    } else {
        {
            // The inner block ends the muting before onComplete is called below, which happens
            // only if the tween was not complete already.
            MuteScope mute;
            GotoElapsed(FullDuration(), true);
        }
        if (_killed) return;
        _complete = true;
        if (!wasComplete) Call(onComplete);
    }
    if (_killed) return;
    // A nested tween is left alive for the sequence that holds it.
    if (!_nested && autoKill && !_killed) Kill(false);
}

void TweenCore::Kill(bool complete)
{
    if (_killed) return;
    if (HasLostTarget()) {
        KillSilently();
        return;
    }
    if (complete) {
        Complete();
        // Complete may already have killed an auto-kill tween; returning here keeps onKill from
        // firing twice.
        if (_killed) return;
    }
    // Set before the callback runs, so a Kill from inside onKill returns at once.
    _killed = true;
    _playing = false;
    const auto callback = std::move(onKill);
    onKill = nullptr;
    if (callback && _muteDepth == 0) {
        if (Runtime* runtime = Runtime::CurrentOrNull()) {
            runtime->Guard(_targetComponent, "tween OnKill", callback);
        }
    }
}

void TweenCore::KillSilently()
{
    _killed = true;
    _playing = false;
    // Dropping the callbacks also releases whatever they captured.
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

void TweenCore::Call(const std::function<void()>& callback)
{
    if (!callback || _muteDepth > 0 || _killed) return;
    if (HasLostTarget()) return;
    // A copy: the callback may replace itself (or kill this tween) while it runs.
    const std::function<void()> call = callback;
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        runtime->Guard(_targetComponent, "tween callback", call);
    } else {
        // With no runtime to guard it, an exception from the callback passes on to whoever moved
        // the tween.
        call();
    }
}

}  // namespace engine
