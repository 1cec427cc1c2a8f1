/*
 * Keeps two maps in one process-wide object: name to factory, and class to name. Add fills both;
 * lookups by name read the first and NameOf reads the second, so an unknown key gives an empty
 * result rather than an exception.
 */
#include "engine/scene/TypeRegistry.h"

#include "engine/scene/Component.h"

#include <stdexcept>

namespace engine {
namespace {
struct Registry {
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> makers;
    std::map<std::type_index, std::string> names;
};
Registry& Get()
{
    // Built on first use, so it exists whenever the first registration runs.
    static Registry registry;
    return registry;
}
}  // namespace

void TypeRegistry::Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> make)
{
    Registry& r = Get();
    const auto existing = r.names.find(type);
    // Checked before either map changes, so a conflicting name throws with the registry untouched.
    if (existing != r.names.end() && existing->second != name) {
        throw std::logic_error("TypeRegistry: class registered twice, as '" + existing->second + "' and '" + name +
                               "'");
    }
    // Copies name as the key, because the next line moves it away.
    r.makers[name] = std::move(make);
    r.names[type] = std::move(name);
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name)
{
    const Registry& r = Get();
    const auto it = r.makers.find(name);
    return it == r.makers.end() ? nullptr : it->second();
}

bool TypeRegistry::IsRegistered(std::string_view name)
{
    return Get().makers.find(name) != Get().makers.end();
}

std::string TypeRegistry::NameOf(std::type_index type)
{
    const auto it = Get().names.find(type);
    return it == Get().names.end() ? std::string() : it->second;
}

std::vector<std::string> TypeRegistry::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, make] : Get().makers) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
