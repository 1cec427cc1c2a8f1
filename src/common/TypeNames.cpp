/*
 * Gives a type a readable name, preferring the registered one and otherwise demangling the
 * compiler's name.
 */
#include "common/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace common {

std::string TypeNames::Of(const std::type_info& type)
{
    std::string name = engine::TypeRegistry::NameOf(std::type_index(type));
    if (!name.empty()) return name;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    name = status == 0 && demangled ? demangled.get() : type.name();
    // "common::Layers" becomes "Layers".
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace common
