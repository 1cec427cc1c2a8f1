#include "engine/scene/Coroutine.h"

#include "engine/scene/Time.h"

namespace engine {
namespace {
// Time comparisons allow for the rounding of summed frame times.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

WaitCondition Wait::NextFrame()
{
    return {};
}

WaitCondition Wait::Seconds(float seconds)
{
    const double until = detail::ScaledTimeNow() + seconds;
    // Waiting 0.5 s from time 2.0 ends at 2.5; a summed clock of 2.4999995 already passes, because
    // the tolerance lifts it over the end.
    return {[until] { return detail::ScaledTimeNow() + kTimeTolerance >= until; }};
}

WaitCondition Wait::RealSeconds(float seconds)
{
    // Unscaled time, which stands still while the application is in the background, as
    // every wait of the game does.
    const double until = detail::UnscaledTimeNow() + seconds;
    return {[until] { return detail::UnscaledTimeNow() + kTimeTolerance >= until; }};
}

WaitCondition Wait::Until(std::function<bool()> condition)
{
    return {std::move(condition)};
}

WaitCondition Wait::While(std::function<bool()> condition)
{
    return {[condition = std::move(condition)] { return !condition(); }};
}

Coroutine::promise_type::ChildAwaiter Coroutine::promise_type::await_transform(Coroutine child)
{
    if (child._state && !child._state->started && owner != nullptr) {
        detail::StartRoutineOn(*owner, child._state);
    }
    return {*this, child._state};
}

bool Coroutine::promise_type::ChildAwaiter::await_ready() const noexcept
{
    // A child that ended during its first run does not suspend the parent at all.
    return !child || child->Done();
}

void Coroutine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept
{
    // The captured shared pointer keeps the child's state alive while it is polled.
    promise.wait = WaitCondition{[state = child] { return state->Done(); }};
    promise.suspendedFrame = detail::CurrentFrame();
}

}  // namespace engine
