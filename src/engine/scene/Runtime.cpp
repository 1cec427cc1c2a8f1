/*
 * Keeps the stack of runtimes that decides which one is current on a thread, builds and tears down
 * a runtime, and drives its frame. Whenever the top of that stack changes, ApplyCurrent repoints
 * the global input, random source and preferences with it, so code called inside a RuntimeScope
 * reaches that runtime's services. RunFrame opens such a scope, advances the clocks, then runs
 * starts, fixed physics steps, per-frame hooks, routines, destructions and rendering in a set
 * order. Component hooks are called through ForEachRunning, which blanks list slots in place, and
 * objects queued for destruction are removed in EndOfFrame, before rendering.
 */
#include "engine/scene/Runtime.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateBuilder.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {
namespace {

// What is current on this thread: the runtimes in the order they were made (or made
// current), the last one still existing current between calls; above them the open
// scopes, innermost last. A runtime being destroyed leaves both, wherever it stands.
struct CurrentStack {
    std::vector<Runtime*> made;
    std::vector<Runtime*> scopes;

    // An open scope outranks every made runtime: with made {A, B} and scopes {A} the result is A,
    // and B again once that scope closes. Null when both lists are empty.
    Runtime* Top() const
    {
        if (!scopes.empty()) return scopes.back();
        return made.empty() ? nullptr : made.back();
    }
};

CurrentStack& Stack()
{
    static thread_local CurrentStack stack;
    return stack;
}

// Removes a single entry, the innermost, because nested scopes can list the same runtime several
// times. Does nothing if the runtime is absent.
void EraseLast(std::vector<Runtime*>& list, const Runtime* runtime)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == runtime) {
            // A reverse iterator's base() points one element further on, so the step to next comes
            // first: for a match at index 1, it.base() is index 2 and next(it).base() is index 1.
            list.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace

// ---- the current runtime --------------------------------------------------------------

RuntimeScope::RuntimeScope(Runtime& runtime) : _runtime(&runtime)
{
    // Pushed even when this runtime is already current, so that each scope has its own entry to
    // take off again.
    Stack().scopes.push_back(&runtime);
    if (Runtime::currentRuntime != &runtime) Runtime::ApplyCurrent(&runtime);
}

RuntimeScope::~RuntimeScope()
{
    CurrentStack& stack = Stack();
    if (!stack.scopes.empty() && stack.scopes.back() == _runtime) {
        stack.scopes.pop_back();
    } else {
        EraseLast(stack.scopes, _runtime);  // its runtime was destroyed meanwhile
    }
    Runtime* top = stack.Top();
    if (Runtime::currentRuntime != top) Runtime::ApplyCurrent(top);
}

// Switches the globals together and leaves the stack alone; callers pass the stack's top, or null,
// which clears them all.
void Runtime::ApplyCurrent(Runtime* runtime)
{
    currentRuntime = runtime;
    Input::SetCurrent(runtime != nullptr ? runtime->_input.get() : nullptr);
    Random::SetSource(runtime != nullptr ? &runtime->_random : nullptr);
    Preferences::UseForRuntime(runtime != nullptr ? runtime->_settings.preferences : nullptr);
}

// Moves this runtime to the end of the made list: {A, B} becomes {B, A} for A. An open scope of
// another runtime still stays current until it closes.
void Runtime::MakeCurrent()
{
    CurrentStack& stack = Stack();
    EraseLast(stack.made, this);
    stack.made.push_back(this);
    Runtime* top = stack.Top();
    if (currentRuntime != top) ApplyCurrent(top);
}

Runtime& Runtime::Current()
{
    if (currentRuntime == nullptr) {
        throw std::logic_error("no engine runtime exists: make an engine::Runtime first");
    }
    return *currentRuntime;
}

// ---- construction -------------------------------------------------------------------

Runtime::Runtime(RuntimeSettings settings)
    : _settings(std::move(settings)),
      _input(std::make_unique<InputSystem>()),
      _random(_settings.seed),
      _assets(std::make_unique<Assets>(_settings.contentRoot))
{
    // The handler captures this, and the thread's stack keeps the raw address too, so a runtime
    // must stay at one address for its whole life.
    _input->applicationEventHandler = [this](const InputEvent& event) {
        switch (event.type) {
        case InputEventType::Pause:
            NotifyApplicationPause(true);
            break;
        case InputEventType::Resume:
            NotifyApplicationPause(false);
            break;
        case InputEventType::FocusLost:
            NotifyApplicationFocus(false);
            break;
        case InputEventType::FocusGained:
            NotifyApplicationFocus(true);
            break;
        case InputEventType::Quit:
            NotifyApplicationQuit();
            break;
        default:
            break;
        }
    };
    // MakeCurrent lasts beyond the constructor; the scope is needed as well, because a runtime
    // built inside another's scope would otherwise not be current during CreateSystems.
    MakeCurrent();
    RuntimeScope scope(*this);
    CreateSystems();
}

Runtime::~Runtime()
{
    {
        RuntimeScope scope(*this);
        TearDown();
    }
    // Leave this thread's stack wherever this runtime stands in it.
    CurrentStack& stack = Stack();
    // Unlike EraseLast this removes every entry, since several scopes of this runtime may still be
    // open. The globals are repointed below while the members they refer to still exist.
    std::erase(stack.made, this);
    std::erase(stack.scopes, this);
    Runtime* top = stack.Top();
    if (currentRuntime != top) ApplyCurrent(top);
}

void Runtime::TearDown()
{
    // Tear down without lifecycle calls into game code: the process (or test) is done.
    for (auto& [key, object] : _objects) {
        for (auto& component : object->_components) {
            component->EndLife();
        }
        object->EndLife();
    }
    // Cleared only after EndLife has been called on every object and component; _objects goes
    // last, so its entries are still there while routines and systems are destroyed.
    _routines.clear();
    _systems.clear();
    _systemsByType.clear();
    _objects.clear();
}

std::size_t Runtime::NextTypeSerial()
{
    static std::atomic<std::size_t> next{0};
    // Relaxed order is enough: the numbers only have to be unique across threads, and no other
    // data is published through them.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Runtime::ReportGuardedError(const Component* component, const char* what, const char* message)
{
    ++_guardedErrors;
    if (message == nullptr) {
        Log::Error("Exception in {}: an unknown error", what);
    } else if (component != nullptr) {
        Log::Error("{} in {}.{} on '{}': {}", "Exception", component->TypeName(), what,
                   component->_owner != nullptr ? component->_owner->Path() : std::string("?"), message);
    } else {
        Log::Error("Exception in {}: {}", what, message);
    }
}

// ---- frame loop -------------------------------------------------------------------------

void Runtime::RunFrame(float unscaledDeltaTime)
{
    RuntimeScope scope(*this);
    // A negative delta becomes 0 and a long hitch is cut to the maximum, which also limits how
    // many physics steps one frame has to catch up on.
    const float unscaled = std::clamp(unscaledDeltaTime, 0.0f, _time.maximumDeltaTime);
    _time.hostFrames += 1;
    if (_realTimeSource) {
        _time.realTime = _realTimeSource();
    } else {
        _time.realTime += unscaled;
    }
    // The application notifications of this turn come first: a pause stops the frame
    // that would run with it, a resume lets it run.
    _input->BeginFrame(_time.hostFrames);
    // In the background hostFrames and realTime have already advanced, but game time, frameCount,
    // hooks and pending destructions stand still.
    if (IsInBackground()) {
        return;
    }

    _time.frameCount += 1;
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += unscaled;
    for (const auto& system : _systems) system->LayOut();

    // Starts run before physics and OnFrame because ForEachRunning skips components that have not
    // started; one queued later in the frame waits for the next.
    RunPendingStarts();
    RunPhysicsSteps();
    for (const auto& system : _systems) system->InterpolateBodies();
    for (const auto& system : _systems) system->RoutePointer();
    ForEachRunning(Component::FrameHook::Frame, "OnFrame", &Component::OnFrame);
    ResumeRoutines();
    for (const auto& system : _systems) system->Animate(_time.deltaTime);
    for (const auto& system : _systems) system->UpdateTweens();
    for (const auto& system : _systems) system->UpdateParticles();
    ForEachRunning(Component::FrameHook::LateFrame, "OnLateFrame", &Component::OnLateFrame);
    EndOfFrame();
    for (const auto& system : _systems) system->Render();
}

void Runtime::RunPendingStarts()
{
    // Swapped out first, so an OnStart that queues more starts fills a fresh list instead of
    // changing the one being walked.
    std::vector<std::shared_ptr<ObjectLife>> pending;
    pending.swap(_pendingStarts);
    for (const auto& life : pending) {
        auto* c = static_cast<Component*>(life->object);
        if (c == nullptr || c->_started || c->_destroyPending) continue;
        if (!c->IsActiveAndEnabled()) {
            continue;  // re-queued by the next OnEnable
        }
        // Set before the call, so OnStart is not repeated if it throws or if the component was
        // queued twice.
        c->_started = true;
        Guard(c, "OnStart", [c] { c->OnStart(); });
    }
}

void Runtime::RunPhysicsSteps()
{
    _time.physicsAccumulator += _time.deltaTime;
    const double step = _time.physicsStep;
    // With a step of 0.02 and 0.055 accumulated, two steps run, 0.015 remains and the
    // interpolation is 0.75. The small tolerance lets a sum that rounding left just short still
    // count as a step; it can leave the accumulator slightly negative, hence the clamp below. The
    // step must be above zero for the loop to end.
    while (_time.physicsAccumulator + 1e-9 >= step) {
        _time.physicsAccumulator -= step;
        _time.inPhysicsStep = true;
        ForEachRunning(Component::FrameHook::PhysicsStep, "OnPhysicsStep", &Component::OnPhysicsStep);
        for (const auto& system : _systems) system->PhysicsStep(_time.physicsStep);
        _time.inPhysicsStep = false;
    }
    _time.physicsInterpolation = static_cast<float>(std::clamp(_time.physicsAccumulator / step, 0.0, 1.0));
}

void Runtime::ForEachRunning(Component::FrameHook frameHook, const char* name, void (Component::*method)())
{
    const unsigned char bit = Component::HookBit(frameHook);
    const auto hook = static_cast<std::size_t>(frameHook);
    std::vector<Component*>& list = _hookLists[hook];
    // The count is fixed up front, so entries appended by a hook wait for the next pass; indexing
    // stays valid even if the vector reallocates.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c == nullptr || !c->_started || c->_destroyPending || !c->_enabledState) continue;
        Guard(c, name, [c, method] { (c->*method)(); });
        // The slot is compared before c is read again, as the call may have changed it. Blanking
        // rather than erasing keeps the other indexes steady during the pass.
        if (list[i] == c && (c->_unusedHooks & bit) != 0) {
            list[i] = nullptr;  // the class has no such hook
            ++_deadHookEntries[hook];
            NoteDefaultHook(*c, bit);
        }
    }
}

void Runtime::NoteDefaultHook(const Component& component, unsigned char hookBit)
{
    // Keyed by the component's dynamic class, so only the first component to report a hook
    // requests a sweep.
    unsigned char& hooks = _classFacts[std::type_index(typeid(component))].defaultHooks;
    if ((hooks & hookBit) != 0) return;
    hooks |= hookBit;
    _hookListsToSweep = true;
}

void Runtime::EndOfFrame()
{
    // Destructions that are due, including ones queued by OnDestroy handlers, in rounds;
    // a chain longer than kDestroyRounds goes on at the end of the next frame.
    const auto isDue = [this](const PendingDestroy& p) { return p.dueTime <= _time.time + 1e-6; };
    for (int round = 0; round < kDestroyRounds && !_pendingDestroys.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& p : _pendingDestroys) {
            (isDue(p) ? due : later).push_back(std::move(p));
        }
        // Stored back before anything is destroyed, so what OnDestroy handlers queue lands in the
        // live list and is looked at in the next round.
        _pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (const PendingDestroy& p : due) {
            // An earlier destruction may already have ended this object, for instance when it was
            // queued twice.
            if (p.life->object == nullptr) continue;
            if (p.isComponent) {
                DestroyComponentNow(*static_cast<Component*>(p.life->object));
            } else {
                DestroyNow(*static_cast<SceneObject*>(p.life->object));
            }
        }
    }
    const auto left = std::count_if(_pendingDestroys.begin(), _pendingDestroys.end(),
                                    [&](const PendingDestroy& p) { return isDue(p) && p.life->object != nullptr; });
    if (left > 0) {
        Log::Warning("End of frame {}: {} destructions still due after {} rounds of OnDestroy handlers destroying "
                     "more; they wait for the end of the next frame",
                     _time.frameCount, left, kDestroyRounds);
    }
    // Switching waits until the destruction rounds are over and still comes before Render in the
    // same frame.
    if (_requestedScene) {
        SwitchScene();
    }
    CompactComponents();
}

}  // namespace engine
