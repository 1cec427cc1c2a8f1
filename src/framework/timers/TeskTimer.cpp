// TeskTimer: a timer handle over shared state. Sections, in file order:
//   creation                constructors, Create overloads, DelayedCallback
//   reading                 elapsed and left time, state flags, name
//   settings                delay, interval (fixed or a range), repeats, callbacks
//   control                 start, pause, resume, restart, reset, the update and its checks
//   coroutines and text     waiting for the delay or the end, ToString, Reflect

#include "framework/timers/TeskTimer.h"

#include "engine/core/CharConv.h"
#include "engine/scene/Runtime.h"
#include "framework/timers/TimerUpdater.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace TeskWorks {

// Copied handles point to one State, so a setting or control call made through one copy acts on
// the others.
struct TeskTimer::State {
    std::string name;
    float interval = 0.0f;
    FloatRange intervalRange;
    float delay = 0.0f;
    int repeatCount = 0;
    float updateEventInterval = 0.0f;
    bool isTimeScaleIndependent = false;
    bool useIntervalRange = false;
    // One clock serves both the delay and the cycle: with a delay of 2 and an interval of 3, a
    // value of 4 is 2 into the cycle. A repeat takes the interval off again, so the delay is not
    // replayed.
    float elapsedTimeWithDelay = 0.0f;
    bool isStarted = false;
    bool isCompleted = false;
    bool isDelayCompleted = false;
    Callback delayCompleteCallback;
    Callback timerCompleteCallback;
    Callback repeatStepCompleteCallback;
    Callback timerUpdateCallback;
    // Time gathered towards the next update callback. A call takes one updateEventInterval off it
    // instead of clearing it.
    float lastUpdateCallElapsedTime = 0.0f;
    // Repeats left, with -1 for endless. Start, Restart and Reset refill it from repeatCount;
    // Resume leaves it as it is.
    int currentRepeatCount = 0;
};

namespace {

void Call(const TeskTimer::Callback& callback)
{
    if (callback) {
        // A copy: the callback may replace itself while it runs.
        TeskTimer::Callback copy = callback;
        copy();
    }
}

// A float in the shortest text that reads back to it, fixed for exponents from -5 to
// 14 and "d.ddE+XX" otherwise ("0.25", "3", "1E-06", "1E+15").
std::string ShortestText(float value)
{
    // NaN and the infinities have no exponent part, so they must be gone before the text is split
    // at 'e'.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // The scientific form keeps digits and exponent apart: 0.25 gives "2.5e-01", hence digits "25"
    // and exponent -1.
    auto result = engine::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    bool negative = text[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    std::string out = negative ? "-" : "";
    if (value == 0.0f) {
        return out + "0";
    }
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            // The exponent sets the zeros after the point: 0.05 has digits "5" and exponent -2, so
            // one zero is put in.
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            // A whole number is padded up to its size: 300 has digits "3" and exponent 2, so two
            // zeros follow.
            out += digits + std::string(static_cast<size_t>(exponent + 1) - digits.size(), '0');
        } else {
            // The point falls after exponent + 1 digits: 12.5 has digits "125" and exponent 1,
            // which splits into "12" and "5".
            out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<size_t>(exponent + 1));
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += "." + digits.substr(1);
    }
    std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2) power.insert(0, "0");
    return out + (exponent < 0 ? "E-" : "E+") + power;
}

// The timer is taken by value, so the coroutine holds its own handle and the state outlives the
// caller's copy during the wait.
engine::Coroutine WaitUntilDelayCompleted(TeskTimer timer)
{
    while (!timer.IsDelayCompleted()) {
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::NextFrame();
}

engine::Coroutine WaitUntilCompleted(TeskTimer timer)
{
    // A paused timer keeps the coroutine waiting, since pausing does not set the completed flag.
    // An endless timer never completes by itself, so it is let through instead of blocking the
    // caller for good.
    while (!(timer.IsCompleted() || timer.IsInfiniteRepeat())) {
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::NextFrame();
}

}  // namespace

TeskTimer::TeskTimer() : _state(std::make_shared<State>()) {}

TeskTimer::TeskTimer(float interval, float delay, int repeatCount, float updateEventInterval,
                     bool isTimeScaleIndependent)
    : TeskTimer()
{
    _state->interval = interval;
    _state->delay = delay;
    _state->updateEventInterval = updateEventInterval;
    _state->repeatCount = repeatCount;
    // Filled here as well as in Start, so that CycleCount is 0 and IsInfiniteRepeat is right
    // before the timer is started.
    _state->currentRepeatCount = repeatCount;
    _state->isTimeScaleIndependent = isTimeScaleIndependent;
    _state->elapsedTimeWithDelay = 0.0f;
}

// Draws the first interval while delegating; later draws are made in CheckRepeat because
// useIntervalRange is set.
TeskTimer::TeskTimer(FloatRange intervalRange, float delay, int repeatCount, float updateEventInterval,
                     bool isTimeScaleIndependent)
    : TeskTimer(intervalRange.RandomValueInRange(), delay, repeatCount, updateEventInterval, isTimeScaleIndependent)
{
    _state->intervalRange = intervalRange;
    _state->useIntervalRange = true;
}

TeskTimer TeskTimer::Create(float interval, float delay, int repeatCount, bool autoStart, float updateEventInterval)
{
    TeskTimer timer(interval, delay, repeatCount, updateEventInterval, false);
    if (autoStart) {
        timer.Start();
    }
    return timer;
}

TeskTimer TeskTimer::Create(FloatRange intervalRange, float delay, int repeatCount, bool autoStart,
                            float updateEventInterval)
{
    TeskTimer timer(intervalRange, delay, repeatCount, updateEventInterval, false);
    if (autoStart) {
        timer.Start();
    }
    return timer;
}

TeskTimer TeskTimer::Create(float interval)
{
    return TeskTimer(interval, 0.0f, 0, 0.0f, false);
}

TeskTimer TeskTimer::Create(FloatRange intervalRange)
{
    return TeskTimer(intervalRange, 0.0f, 0, 0.0f, false);
}

// With an interval of 0 and no repeats, the first frame that begins past the delay completes the
// timer. The local handle is gone on return, so the copy registered by Start is what keeps the
// timer alive.
void TeskTimer::DelayedCallback(float delay, Callback callback, bool isTimeScaleIndependent)
{
    TeskTimer timer(0.0f, delay, 0, 0.0f, isTimeScaleIndependent);
    timer.OnComplete(std::move(callback));
    timer.Start();
}

// --- reading -----------------------------------------------------------------------

float TeskTimer::ElapsedTimeWithDelay() const
{
    return _state->elapsedTimeWithDelay > 0.0f ? _state->elapsedTimeWithDelay : 0.0f;
}

float TeskTimer::ElapsedTime() const
{
    // Negative while the delay is still running, which is why the result is held at 0.
    float elapsed = _state->elapsedTimeWithDelay - _state->delay;
    return elapsed > 0.0f ? elapsed : 0.0f;
}

float TeskTimer::NormalizedElapsedTime() const
{
    // An interval of 0 would divide by zero below, so the delay flag decides between the two ends.
    if (_state->interval == 0.0f) {
        return _state->isDelayCompleted ? 1.0f : 0.0f;
    }
    float ratio = ElapsedTime() / _state->interval;
    return ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
}

float TeskTimer::LeftTime() const
{
    // During the delay ElapsedTime is 0, so this gives the whole interval and leaves the remaining
    // delay out.
    return _state->interval - ElapsedTime();
}
float TeskTimer::Interval() const
{
    return _state->interval;
}
bool TeskTimer::IsStarted() const
{
    return _state->isStarted;
}
bool TeskTimer::IsCompleted() const
{
    return _state->isCompleted;
}
bool TeskTimer::IsDelayCompleted() const
{
    return _state->isDelayCompleted;
}
bool TeskTimer::IsTimeScaleIndependent() const
{
    return _state->isTimeScaleIndependent;
}
bool TeskTimer::IsInfiniteRepeat() const
{
    // Reads the repeats left and not the setting, so SetRepeatCount(-1) shows here only after
    // Start, Restart or Reset.
    return _state->currentRepeatCount == -1;
}
int TeskTimer::CycleCount() const
{
    return _state->repeatCount - _state->currentRepeatCount;
}
const std::string& TeskTimer::Name() const
{
    return _state->name;
}
void TeskTimer::SetName(std::string name)
{
    _state->name = std::move(name);
}

// --- settings ----------------------------------------------------------------------

TeskTimer& TeskTimer::SetDelay(float delay)
{
    _state->delay = delay;
    return *this;
}

TeskTimer& TeskTimer::SetInterval(float interval)
{
    _state->interval = interval;
    return *this;
}

TeskTimer& TeskTimer::AddInterval(float interval)
{
    // CheckCycle reads the interval afresh each frame, so the current cycle gets longer or shorter
    // at once. The change also holds for later cycles, unless a range draw replaces it.
    _state->interval += interval;
    return *this;
}

TeskTimer& TeskTimer::SetTimeScaleIndependent(bool isTimeScaleIndependent)
{
    _state->isTimeScaleIndependent = isTimeScaleIndependent;
    return *this;
}

void TeskTimer::SetUseIntervalRange(bool useIntervalRange)
{
    _state->useIntervalRange = useIntervalRange;
}

TeskTimer& TeskTimer::SetIntervalRange(FloatRange intervalRange)
{
    _state->intervalRange = intervalRange;
    // Draws once and leaves useIntervalRange alone: unless that flag is set, later cycles reuse
    // this one value.
    _state->interval = intervalRange.RandomValueInRange();
    return *this;
}

TeskTimer& TeskTimer::SetRepeatCount(int repeatCount)
{
    _state->repeatCount = repeatCount;
    return *this;
}

TeskTimer& TeskTimer::OnDelayComplete(Callback callback)
{
    _state->delayCompleteCallback = std::move(callback);
    return *this;
}

TeskTimer& TeskTimer::OnComplete(Callback callback)
{
    _state->timerCompleteCallback = std::move(callback);
    return *this;
}

TeskTimer& TeskTimer::OnRepeatStepComplete(Callback callback)
{
    _state->repeatStepCompleteCallback = std::move(callback);
    return *this;
}

TeskTimer& TeskTimer::OnUpdate(Callback callback)
{
    _state->timerUpdateCallback = std::move(callback);
    return *this;
}

// --- control -----------------------------------------------------------------------

TeskTimer& TeskTimer::Start()
{
    // A completed timer has to go through Reset or Restart before it can run again.
    if (_state->isCompleted || _state->isStarted) {
        return *this;
    }
    _state->isStarted = true;
    _state->currentRepeatCount = _state->repeatCount;
    Register();
    return *this;
}

TeskTimer& TeskTimer::Pause()
{
    if (_state->isStarted && !_state->isCompleted) {
        _state->isStarted = false;
        Unregister();
    }
    return *this;
}

// Unlike Start, this does not refill the repeats left, so a timer paused with 1 of 3 repeats to go
// still has 1.
TeskTimer& TeskTimer::Resume()
{
    if (!_state->isCompleted && !_state->isStarted) {
        _state->isStarted = true;
        Register();
    }
    return *this;
}

TeskTimer& TeskTimer::Restart()
{
    // Register below withdraws the removal request made here, so a timer that is still listed
    // keeps its place in the updater's order.
    Unregister();
    _state->elapsedTimeWithDelay = 0.0f;
    _state->lastUpdateCallElapsedTime = 0.0f;
    _state->isStarted = true;
    _state->isCompleted = false;
    _state->isDelayCompleted = false;
    _state->currentRepeatCount = _state->repeatCount;
    Register();
    return *this;
}

TeskTimer& TeskTimer::Reset()
{
    Unregister();
    _state->elapsedTimeWithDelay = 0.0f;
    _state->lastUpdateCallElapsedTime = 0.0f;
    _state->isStarted = false;
    _state->isCompleted = false;
    _state->isDelayCompleted = false;
    _state->currentRepeatCount = _state->repeatCount;
    return *this;
}

TeskTimer& TeskTimer::Update(float deltaTime)
{
    // Held for the frame: a callback may drop the last other handle to this timer.
    std::shared_ptr<State> keepAlive = _state;
    // Each check returns true when it has claimed the frame, so a frame goes to the delay, the
    // cycle, a repeat or completion. With delay 0.5, interval 1, no repeats and steps of 0.4, the
    // frames beginning at 0 and 0.4 belong to the delay, those at 0.8 and 1.2 to the cycle, and
    // the one at 1.6 completes.
    if (!CheckDelay(deltaTime) && !CheckCycle(deltaTime) && !CheckRepeat()) {
        Complete();
    }
    // Time is added after the checks, so they see the clock as it stood when the frame began. It
    // stops on completion, but runs on if the completion callback restarted the timer.
    if (!_state->isCompleted) {
        _state->elapsedTimeWithDelay += deltaTime;
    }
    return *this;
}

// Returns true while the frame still belongs to the delay, including the frame in which it runs
// out.
bool TeskTimer::CheckDelay(float deltaTime)
{
    State& s = *_state;
    if (s.isDelayCompleted || s.elapsedTimeWithDelay < 0.0f || s.elapsedTimeWithDelay > s.delay) {
        return false;
    }
    float next = s.elapsedTimeWithDelay + deltaTime;
    // Looks ahead by this frame's step, so the delay ends in the frame that carries the clock past
    // it. A delay of 0 still uses up one frame, because the clock starts at 0 and the step takes
    // it beyond.
    if (!(next >= 0.0f && next <= s.delay)) {
        // Set before the call, so the callback already sees IsDelayCompleted as true.
        s.isDelayCompleted = true;
        Call(s.delayCompleteCallback);
    }
    return true;
}

bool TeskTimer::CheckCycle(float deltaTime)
{
    State& s = *_state;
    // Both ends count as inside, so a clock standing exactly at delay + interval gets one more
    // cycle frame.
    bool inCycle = s.delay <= s.elapsedTimeWithDelay && s.elapsedTimeWithDelay <= s.delay + s.interval;
    // Limits the callback to one call a frame. With an updateEventInterval of 0.25 and steps of
    // 0.1 from 0, the fourth cycle frame finds 0.3, calls, and carries 0.05 over. An
    // updateEventInterval of 0 calls in each cycle frame.
    if (inCycle && s.lastUpdateCallElapsedTime >= s.updateEventInterval) {
        s.lastUpdateCallElapsedTime -= s.updateEventInterval;
        Call(s.timerUpdateCallback);
    }
    s.lastUpdateCallElapsedTime += deltaTime;
    return inCycle;
}

bool TeskTimer::CheckRepeat()
{
    State& s = *_state;
    // A count of 0 means no repeats are left, and negative counts other than -1 end the timer in
    // the same way.
    if (s.currentRepeatCount != -1 && s.currentRepeatCount <= 0) {
        return false;
    }
    // Subtracting keeps the overshoot: with delay 1 and interval 2, a clock of 3.1 becomes 1.1, so
    // the next cycle begins 0.1 in. This needs the finished cycle's interval, so the new draw must
    // come later.
    s.elapsedTimeWithDelay -= s.interval;
    if (s.currentRepeatCount > 0) {
        --s.currentRepeatCount;
    }
    Call(s.repeatStepCompleteCallback);
    // Drawn after the callback, which therefore still reads the finished cycle's interval. An
    // interval the callback sets itself is overwritten here when the range is in use.
    if (s.useIntervalRange) {
        s.interval = s.intervalRange.RandomValueInRange();
    }
    return true;
}

void TeskTimer::Complete()
{
    // The removal request and the flag come before the callback, so that it may call Restart: that
    // withdraws the request and clears the flag. In the opposite order the restarted timer would
    // be marked completed and removed.
    Unregister();
    _state->isCompleted = true;
    Call(_state->timerCompleteCallback);
}

void TeskTimer::Register() const
{
    // The updater is looked up only when there is a current runtime; otherwise the timer's own
    // state changes but nothing will advance it.
    if (engine::Runtime::CurrentOrNull() == nullptr) {
        return;
    }
    if (TimerUpdater* updater = TimerUpdater::Instance()) {
        updater->RegisterTimer(*this);
    }
}

// Only files a request: the updater keeps its handle, and so the timer's state, until its next
// removal step.
void TeskTimer::Unregister() const
{
    if (engine::Runtime::CurrentOrNull() == nullptr) {
        return;
    }
    if (TimerUpdater* updater = TimerUpdater::Instance()) {
        updater->UnregisterTimer(*this);
    }
}

// --- coroutines and text ---------------------------------------------------------------

engine::Coroutine TeskTimer::WaitForDelayComplete() const
{
    return WaitUntilDelayCompleted(*this);
}

engine::Coroutine TeskTimer::WaitForComplete() const
{
    return WaitUntilCompleted(*this);
}

std::string TeskTimer::ToString() const
{
    return "Name: " + _state->name + " IsStarted: " + (_state->isStarted ? "True" : "False") +
           "  IsCompleted: " + (_state->isCompleted ? "True" : "False") + " ElapsedTime:" + ShortestText(ElapsedTime());
}

void TeskTimer::Reflect(engine::Fields& f)
{
    State& s = *_state;
    // Lists settings only. The clock, the flags and the repeats left are not among them; Start
    // copies the repeat count into the working one.
    f("_name", s.name)("_interval", s.interval)("_intervalRange", s.intervalRange)("_delay", s.delay);
    f("_repeatCount", s.repeatCount)("_updateEventInterval", s.updateEventInterval);
    f("_isTimeScaleIndependent", s.isTimeScaleIndependent)("_useIntervalRange", s.useIntervalRange);
}

}  // namespace TeskWorks
