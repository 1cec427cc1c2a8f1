#pragma once
// Coroutine: a timed sequence written as a C++20 coroutine.
//
//     engine::Coroutine Blink(SpriteRenderer& r) {
//         for (;;) { r.SetEnabled(!r.IsEnabled()); co_await Wait::Seconds(0.5f); }
//     }
//     StartRoutine(Blink(renderer));
//
// A coroutine does nothing until a component starts it with `Component::StartRoutine`;
// it then runs at once up to its first `co_await`, and the runtime resumes it once per
// frame, after every component's OnFrame, when what it waits for is done. Stopping the
// component's routines, deactivating its object or destroying it ends the coroutine at
// its current wait. An exception thrown inside ends that coroutine and is logged.
//
// What a coroutine may await:
//   Wait::NextFrame()          resumes in the next frame
//   Wait::Seconds(s)           scaled time (stands still while the time scale is 0)
//   Wait::RealSeconds(s)       unscaled time
//   Wait::Until(pred) / While  a condition tested once per frame
//   another Coroutine          starts it (if not yet started) and waits for its end
//   an object with IsWaiting() polled once per frame until it returns false

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Coroutine;

namespace detail {
struct RoutineState;
// Starts a routine on the component (defined by the runtime).
void StartRoutineOn(Component& owner, const std::shared_ptr<RoutineState>& state);
int CurrentFrame();
double ScaledTimeNow();
double UnscaledTimeNow();
}  // namespace detail

// A pending wait: resume when `ready()` returns true (an empty test means next frame).
struct WaitCondition {
    std::function<bool()> ready;
};

class Wait {
public:
    static WaitCondition NextFrame();
    static WaitCondition Seconds(float seconds);
    static WaitCondition RealSeconds(float seconds);
    static WaitCondition Until(std::function<bool()> condition);
    static WaitCondition While(std::function<bool()> condition);
};

template <class T>
concept WaitObject = requires(T& t)
{
    {
        t.IsWaiting()
        } -> std::convertible_to<bool>;
};

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitCondition wait;
        int suspendedFrame = 0;
        std::exception_ptr exception;
        Component* owner = nullptr;

        Coroutine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct ConditionAwaiter {
            promise_type& promise;
            WaitCondition condition;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) noexcept
            {
                promise.wait = std::move(condition);
                promise.suspendedFrame = detail::CurrentFrame();
            }
            void await_resume() const noexcept {}
        };

        ConditionAwaiter await_transform(WaitCondition condition) { return {*this, std::move(condition)}; }

        template <WaitObject W>
        ConditionAwaiter await_transform(W&& object)
        {
            auto held = std::make_shared<std::decay_t<W>>(std::forward<W>(object));
            return {*this, WaitCondition{[held] { return !held->IsWaiting(); }}};
        }

        struct ChildAwaiter {
            promise_type& promise;
            std::shared_ptr<detail::RoutineState> child;
            bool await_ready() const noexcept;
            void await_suspend(Handle) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Coroutine child);
    };

    Coroutine() = default;

    // True once the coroutine has run to its end, failed or been stopped.
    bool IsDone() const;
    // True if it was handed to a component and has not ended.
    bool IsRunning() const;

    const std::shared_ptr<detail::RoutineState>& State() const { return _state; }

private:
    friend class Component;
    explicit Coroutine(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> _state;
};

namespace detail {
// Owns the coroutine frame; shared by the scheduler and every Coroutine copy.
struct RoutineState {
    Coroutine::Handle handle;
    bool started = false;
    bool stopped = false;

    explicit RoutineState(Coroutine::Handle h) : handle(h) {}
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState()
    {
        if (handle) {
            handle.destroy();
        }
    }
    bool Done() const { return stopped || !handle || handle.done(); }
};
}  // namespace detail

inline Coroutine Coroutine::promise_type::get_return_object()
{
    return Coroutine(std::make_shared<detail::RoutineState>(Handle::from_promise(*this)));
}

inline bool Coroutine::IsDone() const
{
    return !_state || _state->Done();
}
inline bool Coroutine::IsRunning() const
{
    return _state && _state->started && !_state->Done();
}

}  // namespace engine
