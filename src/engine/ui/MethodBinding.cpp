/*
 * Reads method bindings from JSON, writes them back and calls them. Reading resolves the target
 * and the method once and keeps a callable, so Invoke needs no lookup by name. A binding that
 * can't be resolved throws FieldError, with the list index and key added on the way out.
 */
#include "engine/ui/MethodBinding.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

MethodBinding ReadBinding(const Json& j, ReadContext& context)
{
    if (!j.is_object()) ThrowFieldType("a method binding {\"target\": {\"ref\": \"id\"}, \"method\": \"Name\"}", j);
    // Checked before the required keys, so a misspelled \"method\" is reported by the name that
    // was typed, not as a missing key.
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "method") {
            throw FieldError("unknown key '" + key + "' in a method binding (allowed: target, method)");
        }
    }
    if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty()) {
        throw FieldError("a method binding needs \"method\": \"Name\"", "method");
    }
    if (!j.contains("target")) throw FieldError("a method binding needs \"target\": {\"ref\": \"id\"}", "target");

    MethodBinding binding;
    binding.method = j["method"].get<std::string>();
    EngineObject* target = nullptr;
    try {
        target = ReadReference(j["target"], context);
    } catch (const FieldError& e) {
        throw e.Within("target");
    }
    if (target == nullptr) throw FieldError("the target of method '" + binding.method + "' is null", "target");

    // The components to search: just the target if it is one, or all those of a scene object in
    // their order. `where` words the error for either case.
    std::vector<Component*> candidates;
    std::string where;
    if (auto* component = dynamic_cast<Component*>(target)) {
        candidates.push_back(component);
        where = "component '" + component->TypeName() + "' of object '" + component->Owner().Name() + "'";
    } else if (auto* object = dynamic_cast<SceneObject*>(target)) {
        for (const auto& c : object->Components()) candidates.push_back(c.get());
        where = "object '" + object->Name() + "'";
    } else {
        throw FieldError("the target of method '" + binding.method + "' is not a component or scene object", "target");
    }
    // The first component that has the method wins, and the binding holds that component even when
    // the reference named its scene object. A second component with the same method is not called.
    for (Component* candidate : candidates) {
        if (auto call = candidate->FindMethod(binding.method)) {
            binding.target = Ref<Component>(candidate);
            binding.call = std::move(call);
            return binding;
        }
    }
    throw FieldError("no method '" + binding.method + "' on " + where, "method");
}

}  // namespace

void FieldCodec<MethodCalls>::Read(const Json& j, MethodCalls& v, ReadContext& context)
{
    // Filled apart from `v`, so a binding that throws halfway through a list leaves the old value
    // untouched. Null gives an empty list.
    MethodCalls result;
    if (j.is_null()) {
        v = std::move(result);
        return;
    }
    if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                result.bindings.push_back(ReadBinding(j[i], context));
            } catch (const FieldError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
    } else {
        result.bindings.push_back(ReadBinding(j, context));
    }
    v = std::move(result);
}

// Writes a list even for a single binding; Read takes both forms.
Json FieldCodec<MethodCalls>::Write(const MethodCalls& v)
{
    Json list = Json::array();
    for (const MethodBinding& binding : v.bindings) {
        // Stays null when the target no longer exists; the method name is written all the same.
        Json target = nullptr;
        if (binding.target) target = Json{{"ref", binding.target->Owner().Name()}};
        list.push_back(Json{{"target", target}, {"method", binding.method}});
    }
    return list;
}

void MethodCalls::Invoke() const
{
    Runtime* runtime = Runtime::CurrentOrNull();
    for (const MethodBinding& binding : bindings) {
        Component* target = binding.target.Get();
        // A target marked for destruction can still be reached through its reference, so it is
        // tested apart from null.
        if (target == nullptr || target->IsMarkedForDestruction() || !binding.call) continue;
        if (runtime != nullptr) {
            runtime->Guard(target, binding.method.c_str(), binding.call);
        } else {
            binding.call();
        }
    }
}

}  // namespace engine
