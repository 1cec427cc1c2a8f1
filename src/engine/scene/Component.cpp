#include "engine/scene/Component.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return _owner->GetTransform();
}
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
    if (_owner == nullptr || !_owner->IsLive() || _destroyPending || !_owner->IsActiveInHierarchy()) return;
    Runtime& runtime = GetRuntime();
    if (enabled) {
        runtime.ActivateComponent(*this);
    } else {
        runtime.DisableComponent(*this);
    }
}

std::string Component::TypeName() const
{
    std::string name = TypeRegistry::NameOf(std::type_index(typeid(*this)));
    if (!name.empty()) return name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : typeid(*this).name();
}

std::function<void()> Component::FindMethod(std::string_view name)
{
    struct MethodFinder : FieldVisitor {
        std::string_view wanted;
        std::function<void()> found;
        void VisitMethod(std::string_view n, const std::function<void()>& method) override
        {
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
        GetRuntime().StartRoutine(*this, routine._state);
    }
    return routine;
}

void Component::StopRoutine(const Coroutine& routine)
{
    if (routine._state && _owner != nullptr) {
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
