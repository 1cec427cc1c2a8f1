#pragma once
// Fields: the one list of a class's fields and named methods.
//
//     void EnemyMovement::Reflect(Fields& f) {
//         f("_speed", _speed)("_target", _target);      // authored in content/
//         f.Persisted("_coinsCount", _coinsCount);       // also kept in the preference store
//         f.Method("OnReplayBtnClick", [this] { OnReplayBtnClick(); });
//     }
//
// The same list serves template loading, persisted state, JSON records, and named
// methods that widgets, animation events and debug commands call. A visitor decides what
// happens to each entry; FieldRef gives it the name, the C++ type and a codec that turns
// the value into JSON and back (see FieldCodec.h).

#include "engine/core/Json.h"

#include <functional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class ReadContext;

// Converts one field type to and from JSON; one instance per type.
class FieldCodecBase {
public:
    virtual ~FieldCodecBase() = default;
    virtual Json Write(const void* value) const = 0;
    // Throws FieldError when the JSON does not fit the type.
    virtual void Read(const Json& json, void* value, ReadContext& context) const = 0;
};

template <class T>
const FieldCodecBase& CodecFor();

struct FieldRef {
    std::string_view name;
    bool persisted = false;
    std::type_index type;
    void* address = nullptr;
    const FieldCodecBase* codec = nullptr;

    // The value as T, or nullptr when the field has another type.
    template <class T>
    T* As() const
    {
        return type == std::type_index(typeid(T)) ? static_cast<T*>(address) : nullptr;
    }
    Json ToJson() const { return codec->Write(address); }
    void FromJson(const Json& json, ReadContext& context) const { codec->Read(json, address, context); }
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const FieldRef& field) {}
    virtual void VisitMethod(std::string_view name, const std::function<void()>& method) {}
};

class Fields {
public:
    explicit Fields(FieldVisitor& visitor) : _visitor(visitor) {}

    // An authored field.
    template <class T>
    Fields& operator()(std::string_view name, T& value)
    {
        _visitor.Visit(FieldRef{name, false, std::type_index(typeid(T)), &value, &CodecFor<T>()});
        return *this;
    }

    // A field that is authored and also part of the persisted state.
    template <class T>
    Fields& Persisted(std::string_view name, T& value)
    {
        _visitor.Visit(FieldRef{name, true, std::type_index(typeid(T)), &value, &CodecFor<T>()});
        return *this;
    }

    // A method callable by name (buttons, animation events, --invoke).
    Fields& Method(std::string_view name, std::function<void()> method)
    {
        _visitor.VisitMethod(name, method);
        return *this;
    }

private:
    FieldVisitor& _visitor;
};

// Lists the fields of anything with a Reflect(Fields&) member.
template <class T, class F>
void ForEachField(T& object, F&& visit)
{
    struct Visitor : FieldVisitor {
        F& fn;
        explicit Visitor(F& f) : fn(f) {}
        void Visit(const FieldRef& field) override { fn(field); }
    } visitor(visit);
    Fields fields(visitor);
    object.Reflect(fields);
}

}  // namespace engine

#include "engine/scene/FieldCodec.h"
