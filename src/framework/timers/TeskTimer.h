#pragma once
// TeskTimer: the framework's general-purpose timer — an optional delay, then cycles of a
// fixed or random length, repeated a number of times or forever, with callbacks when the
// delay ends, at a throttled rate during each cycle, when a cycle repeats and on
// completion. A running timer is advanced every frame by the scene's TimerUpdater, with
// scaled or unscaled frame time.
//
// A TeskTimer is a handle: copies refer to the same timer (compare with ==). The updater
// holds a copy while the timer runs, so a timer nobody else keeps still runs until it
// completes or is paused. A callback that refers to its own timer keeps it alive; let it
// go (Reset, or drop the callback) when done with it.
//
//     TeskTimer::Create(1.0f, 0.0f, 2).OnRepeatStepComplete([] { ... }).OnComplete([] { ... });
//
// Without a TimerUpdater in the scene, starting a timer registers nothing and it stays
// where it is. Main thread only.

#include "engine/scene/Coroutine.h"
#include "engine/scene/Fields.h"
#include "framework/timers/FloatRange.h"

#include <functional>
#include <memory>
#include <string>

namespace TeskWorks {

class TeskTimer {
public:
    using Callback = std::function<void()>;

    // A new idle timer with interval 0 and no delay (the form content authoring fills in).
    TeskTimer();
    TeskTimer(float interval, float delay, int repeatCount = 0, float updateEventInterval = 0.0f,
              bool isTimeScaleIndependent = false);
    // Interval drawn from the range, which is drawn again after each repeat.
    TeskTimer(FloatRange intervalRange, float delay, int repeatCount = 0, float updateEventInterval = 0.0f,
              bool isTimeScaleIndependent = false);

    // Scaled-time timers, started unless autoStart is false.
    static TeskTimer Create(float interval, float delay, int repeatCount = 0, bool autoStart = true,
                            float updateEventInterval = 0.0f);
    static TeskTimer Create(FloatRange intervalRange, float delay, int repeatCount = 0, bool autoStart = true,
                            float updateEventInterval = 0.0f);
    // Scaled-time timers with no delay and one cycle, not started.
    static TeskTimer Create(float interval);
    static TeskTimer Create(FloatRange intervalRange);
    // Calls `callback` once, in the frame after the one in which `delay` ran out.
    static void DelayedCallback(float delay, Callback callback, bool isTimeScaleIndependent = false);

    // --- reading -------------------------------------------------------------------
    // Time since the start, delay included, less the finished repeats (0 if negative).
    float ElapsedTimeWithDelay() const;
    // Time into the current cycle (0 if negative).
    float ElapsedTime() const;
    // ElapsedTime / Interval clamped to [0, 1]; for an interval of 0: 1 once the delay
    // is over, else 0.
    float NormalizedElapsedTime() const;
    // Interval − ElapsedTime (negative in the frame between a cycle's end and its repeat
    // or completion).
    float LeftTime() const;
    float Interval() const;
    bool IsStarted() const;
    bool IsCompleted() const;
    bool IsDelayCompleted() const;
    bool IsTimeScaleIndependent() const;
    // The repeats left are -1: the timer repeats until paused or reset.
    bool IsInfiniteRepeat() const;
    // Repeats done so far (0 for a timer that repeats forever).
    int CycleCount() const;
    const std::string& Name() const;
    void SetName(std::string name);

    // --- settings (each returns this timer, to chain calls) ---------------------------
    TeskTimer& SetDelay(float delay);
    TeskTimer& SetInterval(float interval);
    TeskTimer& AddInterval(float interval);
    TeskTimer& SetTimeScaleIndependent(bool isTimeScaleIndependent);
    // Draw a new interval from the range after each repeat.
    void SetUseIntervalRange(bool useIntervalRange);
    // Stores the range and draws the interval from it.
    TeskTimer& SetIntervalRange(FloatRange intervalRange);
    // Takes effect at the next Start, Restart or Reset.
    TeskTimer& SetRepeatCount(int repeatCount);
    // Each replaces the previous callback of its kind.
    TeskTimer& OnDelayComplete(Callback callback);
    TeskTimer& OnComplete(Callback callback);
    TeskTimer& OnRepeatStepComplete(Callback callback);
    TeskTimer& OnUpdate(Callback callback);

    // --- control -----------------------------------------------------------------
    // Starts an idle timer with its full repeat count (elapsed time kept); nothing if it
    // is running or completed.
    TeskTimer& Start();
    // Stops a running timer, keeping its elapsed time.
    TeskTimer& Pause();
    // Runs a paused timer on with the repeats it had left; nothing if running or completed.
    TeskTimer& Resume();
    // Runs again from zero with the full repeat count.
    TeskTimer& Restart();
    // Back to idle at zero with the full repeat count.
    TeskTimer& Reset();
    // Advances by one frame (the updater calls this).
    TeskTimer& Update(float deltaTime);

    // Coroutine steps: wait until the delay is over (or the timer completed, or repeats
    // forever), then one frame more.
    engine::Coroutine WaitForDelayComplete() const;
    engine::Coroutine WaitForComplete() const;

    // "Name: {name} IsStarted: {True|False}  IsCompleted: {True|False} ElapsedTime:{t}".
    std::string ToString() const;

    // The same timer.
    bool operator==(const TeskTimer& other) const { return _state == other._state; }

    // The authored fields: "_name", "_interval", "_intervalRange", "_delay",
    // "_repeatCount", "_updateEventInterval", "_isTimeScaleIndependent", "_useIntervalRange".
    void Reflect(engine::Fields& f);

private:
    struct State;

    bool CheckDelay(float deltaTime);
    bool CheckCycle(float deltaTime);
    bool CheckRepeat();
    void Complete();
    void Register() const;
    void Unregister() const;

    std::shared_ptr<State> _state;
};

}  // namespace TeskWorks
