/*
 * Turns a type_index into readable text: the registered content name if there is one, else the
 * demangled C++ name, else the raw type.name().
 */
#include "engine/scene/TypeNames.h"

#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeNames::Of(std::type_index type)
{
    std::string name = TypeRegistry::NameOf(type);
    if (!name.empty()) return name;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace engine
