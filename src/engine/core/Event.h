#pragma once
// Event<Args...>: a multicast callback list.
//
// Subscribers are called in subscription order over a snapshot taken when the event is
// raised, so subscribing or unsubscribing inside a handler changes only later raises.
// A subscriber bound to an engine object (a component's method, or a callable tied to an
// owner) is skipped and dropped once that object is destroyed: it is never called.

#include "engine/core/EngineObject.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    // Subscribes a method of an object; Unsubscribe(object, method) removes it again.
    // When the object derives from EngineObject, its destruction removes it too.
    template <class C, class Method>
    void Subscribe(C* object, Method method)
    {
        static_assert(std::is_member_function_pointer_v<Method>);
        Slot slot;
        slot.token = _nextToken++;
        slot.handler = [object, method](Args... args) { (object->*method)(args...); };
        BindLife(slot, object);
        slot.object = object;
        slot.method = MethodKey(method);
        slot.isMethod = true;
        _slots.push_back(std::move(slot));
    }

    // Removes the first subscription of this object's method, if any.
    template <class C, class Method>
    void Unsubscribe(C* object, Method method)
    {
        const auto key = MethodKey(method);
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if (it->isMethod && it->object == static_cast<const void*>(object) && it->method == key) {
                _slots.erase(it);
                return;
            }
        }
    }

    // Subscribes a plain callable; keep the token to unsubscribe.
    Token Subscribe(Handler handler)
    {
        Slot slot;
        slot.token = _nextToken++;
        slot.handler = std::move(handler);
        _slots.push_back(std::move(slot));
        return _slots.back().token;
    }

    // Subscribes a callable that lives only as long as `owner`.
    Token Subscribe(const EngineObject* owner, Handler handler)
    {
        Slot slot;
        slot.token = _nextToken++;
        slot.handler = std::move(handler);
        BindLife(slot, owner);
        _slots.push_back(std::move(slot));
        return _slots.back().token;
    }

    void Unsubscribe(Token token)
    {
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if (it->token == token) {
                _slots.erase(it);
                return;
            }
        }
    }

    // Calls every subscriber of the snapshot, in subscription order.
    void Raise(Args... args)
    {
        if (_slots.empty()) {
            return;
        }
        const std::vector<Slot> snapshot = _slots;
        bool sawDead = false;
        for (const Slot& slot : snapshot) {
            if (slot.hasLife && slot.life->object == nullptr) {
                sawDead = true;
                continue;
            }
            slot.handler(args...);
        }
        if (sawDead) {
            DropDead();
        }
    }

    bool HasSubscribers() const { return !_slots.empty(); }
    int SubscriberCount() const { return static_cast<int>(_slots.size()); }
    void Clear() { _slots.clear(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Slot {
        Token token = 0;
        Handler handler;
        std::shared_ptr<ObjectLife> life;
        bool hasLife = false;
        const void* object = nullptr;
        Key method{};
        bool isMethod = false;
    };

    template <class Method>
    static Key MethodKey(Method method)
    {
        static_assert(sizeof(Method) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    template <class C>
    static void BindLife(Slot& slot, C* object)
    {
        if constexpr (std::is_base_of_v<EngineObject, std::remove_cv_t<C>>) {
            if (object != nullptr) {
                slot.life = static_cast<const EngineObject*>(object)->Life();
                slot.hasLife = true;
            }
        } else if constexpr (std::is_polymorphic_v<C>) {
            if (auto* engineObject = dynamic_cast<const EngineObject*>(object)) {
                slot.life = engineObject->Life();
                slot.hasLife = true;
            }
        }
    }

    void DropDead()
    {
        std::erase_if(_slots, [](const Slot& s) { return s.hasLife && s.life->object == nullptr; });
    }

    std::vector<Slot> _slots;
    Token _nextToken = 1;
};

}  // namespace engine
