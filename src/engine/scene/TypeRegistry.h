#pragma once
// TypeRegistry: component classes by the names content files use.
//
// Each library registers its classes before content loads (see RegisterEngineTypes and the
// Register...Types function of each game library); registering a class again under the
// same name changes nothing:
//     TypeRegistry::Register<EnemyMovement>("EnemyMovement");
// Classes are the program's, so the registry is shared by every runtime of the process.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

class TypeRegistry {
public:
    template <class T>
    static void Register(std::string name)
    {
        Add(std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); });
    }

    // A new component of the named class, or nullptr if no class has that name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool IsRegistered(std::string_view name);
    // The registered name of a class, or an empty string.
    static std::string NameOf(std::type_index type);
    static std::vector<std::string> Names();

private:
    static void Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> make);
};

}  // namespace engine
