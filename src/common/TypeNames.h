#pragma once
// TypeNames: the class name of a type, as log lines show it ("GameManager").

#include "engine/scene/TypeRegistry.h"

#include <string>
#include <typeindex>
#include <typeinfo>

namespace common {

class TypeNames {
public:
    template <class T>
    static std::string Of()
    {
        return Of(typeid(T));
    }
    // The registered name of the class, else its C++ name without namespaces.
    static std::string Of(const std::type_info& type);
};

}  // namespace common
