#pragma once
// Ref<T>: a weak reference to an engine object (scene object, component, asset) or to an
// interface that such an object implements.
//
// A Ref tests false once its object is destroyed ("a destroyed object counts as none").
// Keep Refs, not raw pointers, across frames.

#include "engine/core/EngineObject.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
template <class T>
std::shared_ptr<ObjectLife> LifeOf(T* pointer)
{
    if (pointer == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<EngineObject, T>) {
        return static_cast<const EngineObject*>(pointer)->Life();
    } else {
        static_assert(std::is_polymorphic_v<T>, "Ref<T> needs an engine object or an interface");
        auto* object = dynamic_cast<const EngineObject*>(pointer);
        return object != nullptr ? object->Life() : nullptr;
    }
}
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : _life(detail::LifeOf(pointer)), _pointer(_life ? pointer : nullptr) {}
    Ref(T& object) : Ref(&object) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get()))
    {}

    // The object, or nullptr once it is destroyed (or if the Ref was never set).
    T* Get() const { return (_life && _life->object != nullptr) ? _pointer : nullptr; }

    // The address the Ref was made from, alive or not: for cheap identity checks only,
    // never to reach the object.
    const void* Address() const { return _pointer; }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { _life.reset(), _pointer = nullptr; }

    // Two Refs are equal when they reach the same live object (or both reach none).
    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::shared_ptr<ObjectLife> _life;
    T* _pointer = nullptr;
};

// Casts the object behind a Ref; a failed cast gives an empty Ref.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from)
{
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine
