/*
 * Forwards input queries to the InputSystem that SetCurrent stored for the calling thread.
 * Pointer, touch, key and axis reads go through CurrentSnapshot, which falls back to an idle
 * snapshot, so they need no null check of their own. The multi-touch switch bypasses the snapshot:
 * it goes to the system itself, or waits in pendingMultiTouch until a system arrives.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <optional>
#include <string>

namespace engine {

namespace {

// Per thread, like the current runtime that sets them (Runtime::ApplyCurrent).
constinit thread_local InputSystem* currentSystem = nullptr;
// Empty until the switch is set with no system current, which tells "never set" from an explicit
// false.
thread_local std::optional<bool> pendingMultiTouch;
thread_local KeyNameSet unknownAxesReported;

}  // namespace

void Input::SetCurrent(InputSystem* system)
{
    currentSystem = system;
    // Passing nullptr leaves the pending value in place until a real system is set; the reset then
    // keeps it from overriding a later one.
    if (system && pendingMultiTouch) {
        system->SetMultiTouchEnabled(*pendingMultiTouch);
        pendingMultiTouch.reset();
    }
}

InputSystem* Input::Current()
{
    return currentSystem;
}

const InputSnapshot& Input::CurrentSnapshot()
{
    // Callers get a reference, so the idle snapshot has to be static to outlive the call.
    static const InputSnapshot idle;
    return currentSystem ? currentSystem->Snapshot() : idle;
}

bool Input::GetPointerDown()
{
    return CurrentSnapshot().pointerDown;
}

bool Input::GetPointer()
{
    return CurrentSnapshot().pointerHeld;
}

bool Input::GetPointerUp()
{
    return CurrentSnapshot().pointerUp;
}

Vector2 Input::PointerPosition()
{
    return CurrentSnapshot().pointerPosition;
}

int Input::TouchCount()
{
    return static_cast<int>(CurrentSnapshot().touches.size());
}

Touch Input::GetTouch(int index)
{
    const auto& touches = CurrentSnapshot().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch({}): index out of range, there are {} touches", index, touches.size());
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

bool Input::GetKey(std::string_view name)
{
    return CurrentSnapshot().IsKeyHeld(name);
}

bool Input::GetKeyDown(std::string_view name)
{
    return CurrentSnapshot().IsKeyDown(name);
}

bool Input::GetKeyUp(std::string_view name)
{
    return CurrentSnapshot().IsKeyUp(name);
}

float Input::GetAxis(std::string_view name)
{
    const KeyNameLess less;
    // Two names are equal when neither sorts before the other, so "HORIZONTAL" matches too.
    const auto equals = [&](std::string_view a, std::string_view b) { return !less(a, b) && !less(b, a); };
    if (equals(name, "Horizontal")) return CurrentSnapshot().horizontal;
    if (equals(name, "Vertical")) return CurrentSnapshot().vertical;
    if (unknownAxesReported.insert(std::string(name)).second)
        Log::Warning("Input::GetAxis: unknown axis \"{}\" (known: \"Horizontal\", \"Vertical\")", name);
    return 0.0f;
}

bool Input::IsMultiTouchEnabled()
{
    if (currentSystem) return currentSystem->IsMultiTouchEnabled();
    return pendingMultiTouch.value_or(true);
}

void Input::SetMultiTouchEnabled(bool enabled)
{
    if (currentSystem)
        currentSystem->SetMultiTouchEnabled(enabled);
    else
        pendingMultiTouch = enabled;
}

}  // namespace engine
