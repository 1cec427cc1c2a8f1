#pragma once
// TypeNames: the one way a class is named in log lines and error messages — the name it
// is registered under for content ("GameManager"), else its demangled C++ name
// ("std::vector<int>").
//
//     Log::Warning("{} is missing", TypeNames::Of<GameManager>());

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

class TypeNames {
public:
    template <class T>
    static std::string Of()
    {
        return Of(std::type_index(typeid(T)));
    }
    static std::string Of(std::type_index type);
};

}  // namespace engine
