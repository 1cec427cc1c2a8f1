#pragma once
// FieldCodec<T>: how a field type is written in content/ and in JSON records.
//
//   numbers, booleans, strings     as JSON values (integers must be whole numbers)
//   Vector2/3/4                    [x, y], [x, y, z], [x, y, z, w]
//   Quaternion                     [x, y, z] Euler degrees, or [x, y, z, w]
//   Color                          [r, g, b] or [r, g, b, a], or "#RRGGBB[AA]"
//   enumerations                   their names (see ENGINE_ENUM_NAMES) or numbers
//   std::vector<T>                 a JSON list
//   std::optional<T>               null or a value
//   records (a Reflect member)     a JSON object with the record's fields
//   Ref<T> to objects, components  {"ref": "id"} or {"ref": "Child/Path"}, or null
//   Ref<T> to assets               {"asset": "path/in/content.json"}, or null
//
// Add a type by specialising FieldCodec<T> with Read and Write.

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Fields.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Asset;
class Fields;
class SceneObject;
class Component;

// What a codec needs from the loader: references and assets.
class ReadContext {
public:
    // The largest magnitude of a number in content: past it a position, size, speed or
    // force is no design but a mistake (or an attack) that would break the physics.
    static constexpr double ContentMagnitude = 1e6;

    virtual ~ReadContext() = default;
    // Numbers read through this context must be finite and at most this far from 0 (as
    // content is); records of the program's own state widen it to the float range.
    double maxMagnitude = ContentMagnitude;
    // The scene object or component a {"ref": name} names; throws FieldError if none.
    virtual EngineObject* ResolveReference(const std::string& name) = 0;
    // Loads (once) the asset at a content path as the given type; throws FieldError.
    virtual Asset* LoadAsset(const std::string& path, std::type_index type) = 0;
};

// A context for plain JSON records: references and assets are refused.
class NoReferenceContext : public ReadContext {
public:
    EngineObject* ResolveReference(const std::string& name) override;
    Asset* LoadAsset(const std::string& path, std::type_index type) override;
};

// Names for an enumeration's values, used in content files:
//   ENGINE_ENUM_NAMES(BodyType, {"Dynamic", BodyType::Dynamic}, {"Static", BodyType::Static})
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};
#define ENGINE_ENUM_NAMES(E, ...)                                                                                      \
    template <>                                                                                                        \
    struct engine::EnumNames<E> {                                                                                      \
        static constexpr bool defined = true;                                                                          \
        static const std::vector<std::pair<std::string_view, E>>& Values()                                             \
        {                                                                                                              \
            static const std::vector<std::pair<std::string_view, E>> values{__VA_ARGS__};                              \
            return values;                                                                                             \
        }                                                                                                              \
    }

std::string JsonTypeName(const Json& json);
[[noreturn]] void ThrowFieldType(const char* expected, const Json& json);
// A number as a float, at most `maxMagnitude` from 0 (a FieldError saying so otherwise).
float ReadFloat(const Json& json, double maxMagnitude = ReadContext::ContentMagnitude);
// Throws a FieldError when `value` is not finite or further than `maxMagnitude` from 0.
void CheckMagnitude(double value, double maxMagnitude);
Json WriteFloat(float value);
Json WriteDouble(double value);
void ReadFloats(const Json& json, float* out, std::size_t minCount, std::size_t maxCount, const char* what,
                double maxMagnitude = ReadContext::ContentMagnitude);
// Reads {"ref": name} through the context (null gives nullptr).
EngineObject* ReadReference(const Json& json, ReadContext& context);
Asset* ReadAssetReference(const Json& json, ReadContext& context, std::type_index type);
// Casts a referenced object to T: a component directly, or the first T on a scene object.
void* CastReference(EngineObject* target, const std::type_info& wanted, void* (*cast)(EngineObject*));
SceneObject* AsSceneObject(EngineObject* object);

namespace detail {
// Above 0 while JSON records are written: enumerations go out as their numbers.
inline thread_local int writeEnumsAsNumbers = 0;
}  // namespace detail

template <class T>
struct HasReflect {
    template <class U>
    static auto Test(int) -> decltype(std::declval<U&>().Reflect(std::declval<Fields&>()), std::true_type{});
    template <class>
    static std::false_type Test(...);
    static constexpr bool value = decltype(Test<T>(0))::value;
};

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, ReadContext&)
    {
        if (!j.is_boolean()) ThrowFieldType("true or false", j);
        v = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, ReadContext&)
    {
        if (!j.is_number_integer()) ThrowFieldType("a whole number", j);
        if constexpr (std::is_unsigned_v<T>) {
            if (j.is_number_unsigned()) {
                v = static_cast<T>(j.get<std::uint64_t>());
                return;
            }
            if (j.get<std::int64_t>() < 0) throw FieldError("expected a number of zero or more");
        }
        v = static_cast<T>(j.get<std::int64_t>());
    }
    static Json Write(const T& v) { return v; }
};

template <>
struct FieldCodec<float> {
    static void Read(const Json& j, float& v, ReadContext& context) { v = ReadFloat(j, context.maxMagnitude); }
    static Json Write(const float& v) { return WriteFloat(v); }
};

template <>
struct FieldCodec<double> {
    static void Read(const Json& j, double& v, ReadContext& context)
    {
        if (!j.is_number()) ThrowFieldType("a number", j);
        v = j.get<double>();
        CheckMagnitude(v, context.maxMagnitude);
    }
    static Json Write(const double& v) { return WriteDouble(v); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext&)
    {
        if (!j.is_string()) ThrowFieldType("a string", j);
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& j, Vector2& v, ReadContext&);
    static Json Write(const Vector2& v);
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& v, ReadContext&);
    static Json Write(const Vector3& v);
};
template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& j, Vector4& v, ReadContext&);
    static Json Write(const Vector4& v);
};
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& v, ReadContext&);
    static Json Write(const Quaternion& v);
};
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, ReadContext&);
    static Json Write(const Color& v);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, ReadContext&)
    {
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                const auto name = j.get<std::string>();
                for (const auto& [n, value] : EnumNames<E>::Values()) {
                    if (n == name) {
                        v = value;
                        return;
                    }
                }
                std::string known;
                for (const auto& entry : EnumNames<E>::Values()) {
                    known += (known.empty() ? "" : ", ") + std::string(entry.first);
                }
                throw FieldError("unknown value \"" + name + "\" (known: " + known + ")");
            }
        }
        if (!j.is_number_integer()) ThrowFieldType("a value name or number", j);
        v = static_cast<E>(j.get<std::int64_t>());
    }
    static Json Write(const E& v)
    {
        if constexpr (EnumNames<E>::defined) {
            if (detail::writeEnumsAsNumbers > 0) return static_cast<std::int64_t>(v);
            for (const auto& [n, value] : EnumNames<E>::Values()) {
                if (value == v) return std::string(n);
            }
        }
        return static_cast<std::int64_t>(v);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, ReadContext& context)
    {
        if (!j.is_array()) ThrowFieldType("a list", j);
        std::vector<T> result(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], result[i], context);
            } catch (const FieldError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        v = std::move(result);
    }
    static Json Write(const std::vector<T>& v)
    {
        Json j = Json::array();
        for (const T& item : v) j.push_back(FieldCodec<T>::Write(item));
        return j;
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const Json& j, std::optional<T>& v, ReadContext& context)
    {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T value{};
        FieldCodec<T>::Read(j, value, context);
        v = std::move(value);
    }
    static Json Write(const std::optional<T>& v) { return v ? FieldCodec<T>::Write(*v) : Json(nullptr); }
};

// Reads or writes a record's fields as a JSON object (defined in FieldCodec.cpp's
// companion, RecordCodec.h, to keep this header light).
void ReadRecordFields(const Json& j, const std::function<void(Fields&)>& reflect, ReadContext& context);
Json WriteRecordFields(const std::function<void(Fields&)>& reflect);

template <class T>
struct FieldCodec<T, std::enable_if_t<HasReflect<T>::value && !std::is_base_of_v<EngineObject, T>>> {
    static void Read(const Json& j, T& v, ReadContext& context)
    {
        ReadRecordFields(
            j, [&v](Fields& f) { v.Reflect(f); }, context);
    }
    static Json Write(const T& v)
    {
        return WriteRecordFields([&v](Fields& f) { const_cast<T&>(v).Reflect(f); });
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, ReadContext& context)
    {
        if constexpr (std::is_base_of_v<Asset, T>) {
            v = Ref<T>(static_cast<T*>(ReadAssetReference(j, context, std::type_index(typeid(T)))));
        } else {
            EngineObject* target = ReadReference(j, context);
            if (target == nullptr) {
                v = Ref<T>();
                return;
            }
            void* cast = CastReference(target, typeid(T), [](EngineObject* o) -> void* { return dynamic_cast<T*>(o); });
            v = Ref<T>(static_cast<T*>(cast));
        }
    }
    static Json Write(const Ref<T>& v)
    {
        if (!v) return nullptr;
        if constexpr (std::is_base_of_v<Asset, T>) {
            return Json{{"asset", v->Path()}};
        } else {
            return Json{{"ref", dynamic_cast<const EngineObject*>(v.Get())->Name()}};
        }
    }
};

template <class T>
class FieldCodecImpl final : public FieldCodecBase {
public:
    Json Write(const void* value) const override { return FieldCodec<T>::Write(*static_cast<const T*>(value)); }
    void Read(const Json& json, void* value, ReadContext& context) const override
    {
        FieldCodec<T>::Read(json, *static_cast<T*>(value), context);
    }
};

template <class T>
const FieldCodecBase& CodecFor()
{
    static const FieldCodecImpl<T> codec;
    return codec;
}

}  // namespace engine

#include "engine/scene/Asset.h"
