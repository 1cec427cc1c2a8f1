#pragma once
// ComponentKinds<A, B, ...>: which of a few types a component is, worked out with
// dynamic_cast once per component class and then looked up by its class. For code that is
// told about many components and acts on a few kinds (a system hearing of every component
// that is destroyed).

#include "engine/scene/Component.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class... Types>
class ComponentKinds {
public:
    // 0 when the component is none of the types, else 1 + the index of the first it is.
    int Of(const Component& component)
    {
        const std::type_index type(typeid(component));
        auto it = _kinds.find(type);
        if (it == _kinds.end()) it = _kinds.emplace(type, Find(component)).first;
        return it->second;
    }

private:
    static int Find(const Component& component)
    {
        int kind = 0;
        int index = 0;
        ((++index, kind = kind == 0 && dynamic_cast<const Types*>(&component) != nullptr ? index : kind), ...);
        return kind;
    }

    std::unordered_map<std::type_index, int> _kinds;
};

}  // namespace engine
