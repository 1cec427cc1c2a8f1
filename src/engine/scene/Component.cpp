/*
 * Passes a component's questions on to its owner and its state changes and coroutines on to the
 * runtime. GetRuntime, Tag and CompareTag need an owner, while the enabled and routine calls check
 * for one first. Methods are found by name by running the class's own Reflect with a visitor that
 * listens for methods.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeNames.h"

namespace engine {

Component::~Component() = default;

Runtime& Component::GetRuntime() const
{
    return _owner->GetRuntime();
}
const std::string& Component::Tag() const
{
    return _owner->Tag();
}
bool Component::CompareTag(std::string_view tag) const
{
    return _owner->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _owner != nullptr && !_destroyPending && _owner->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is stored by now, so an object that is not live or not active keeps the setting
    // while the runtime is told nothing.
    if (_owner == nullptr || !_owner->IsLive() || _destroyPending || !_owner->IsActiveInHierarchy()) return;
    Runtime& runtime = GetRuntime();
    RuntimeScope scope(runtime);
    if (enabled) {
        runtime.ActivateComponent(*this);
    } else {
        runtime.DisableComponent(*this);
    }
}

std::string Component::TypeName() const
{
    return TypeNames::Of(std::type_index(typeid(*this)));
}

std::function<void()> Component::FindMethod(std::string_view name)
{
    struct MethodFinder : FieldVisitor {
        std::string_view wanted;
        std::function<void()> found;
        void VisitMethod(std::string_view n, const std::function<void()>& method) override
        {
            // The first method listed under a name wins; a later duplicate is ignored.
            if (!found && n == wanted) found = method;
        }
    } finder;
    finder.wanted = name;
    Fields fields(finder);
    Reflect(fields);
    return finder.found;
}

Coroutine Component::StartRoutine(Coroutine routine)
{
    if (routine._state && _owner != nullptr) {
        RuntimeScope scope(GetRuntime());
        GetRuntime().StartRoutine(*this, routine._state);
    }
    return routine;
}

void Component::StopRoutine(const Coroutine& routine)
{
    if (routine._state && _owner != nullptr) {
        // Passing the state narrows the stop to this one routine; StopAllRoutines passes none.
        GetRuntime().StopRoutines(*this, routine._state.get());
    }
}

void Component::StopAllRoutines()
{
    if (_owner != nullptr) {
        GetRuntime().StopRoutines(*this);
    }
}

}  // namespace engine
