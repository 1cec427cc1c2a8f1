/*
 * Converts field values between JSON and the engine's number, vector, rotation, colour, reference
 * and record types. The vector, rotation and colour readers go through ReadFloats, which checks
 * the list's length and passes each element to ReadFloat, bounded by the context's maxMagnitude.
 * References are checked for shape here and then resolved by the ReadContext, and CastReference
 * picks the object or component that fits the field. Bad input leaves as a FieldError, to which
 * outer levels can add the path.
 */
#include "engine/scene/FieldCodec.h"

#include "engine/core/CharConv.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

// Throws instead of returning null, so a reference in such content is reported and not mistaken
// for an empty one.
EngineObject* NoReferenceContext::ResolveReference(const std::string& name)
{
    throw FieldError("references (\"" + name + "\") are not allowed here");
}

Asset* NoReferenceContext::LoadAsset(const std::string& path, std::type_index)
{
    throw FieldError("asset references (\"" + path + "\") are not allowed here");
}

// Whole and fractional numbers are told apart by how the JSON stores them: 5 is "a whole number",
// 5.0 is "a number".
std::string JsonTypeName(const Json& json)
{
    switch (json.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "a whole number";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

void ThrowFieldType(const char* expected, const Json& json)
{
    throw FieldError(std::string("expected ") + expected + ", got " + JsonTypeName(json));
}

void CheckMagnitude(double value, double maxMagnitude)
{
    // Written as a negated <= so that NaN, for which every comparison is false, is refused too.
    if (!(std::fabs(value) <= maxMagnitude)) {
        throw FieldError(fmt::format("expected a number from {:g} to {:g}, got {:g}", -maxMagnitude, maxMagnitude, value));
    }
}

float ReadFloat(const Json& json, double maxMagnitude)
{
    if (!json.is_number()) {
        ThrowFieldType("a number", json);
    }
    // Checked as a double: a float conversion past the float range is undefined.
    CheckMagnitude(json.get<double>(), maxMagnitude);
    return json.get<float>();
}

Json WriteFloat(float value)
{
    if (!std::isfinite(value)) {
        return nullptr;
    }
    // The shortest text that reads back as the same float, so 0.1f is written 0.1.
    char buffer[32];
    const auto result = engine::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    // Whole values are written as integers, so 2.0f becomes 2 and not 2.0. The limit keeps the
    // cast well inside the 64-bit range, outside which it would be undefined.
    if (std::floor(value) == value && std::fabs(value) < 1e15f) {
        return static_cast<std::int64_t>(value);
    }
    // Parsing the short text gives the double nearest to 0.1; widening 0.1f directly would give
    // 0.10000000149011612.
    return std::strtod(buffer, nullptr);
}

Json WriteDouble(double value)
{
    if (!std::isfinite(value)) {
        return nullptr;
    }
    return value;
}

// `out` needs room for maxCount floats. Only as many as the list holds are written, so callers
// fill the array with defaults first and a shorter list keeps them at its end.
void ReadFloats(const Json& json, float* out, std::size_t minCount, std::size_t maxCount, const char* what,
                double maxMagnitude)
{
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount) {
        throw FieldError(std::string("expected ") + what + ", got " +
                         (json.is_array() ? "a list of " + std::to_string(json.size()) : JsonTypeName(json)));
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) {
            throw FieldError(std::string("expected ") + what + ", element " + std::to_string(i) + " is " +
                             JsonTypeName(json[i]));
        }
        try {
            out[i] = ReadFloat(json[i], maxMagnitude);
        } catch (const FieldError& e) {
            // Adds which element failed, as in "[x, y], element 1: expected a number from ...".
            throw FieldError(std::string(what) + ", element " + std::to_string(i) + ": " + e.what());
        }
    }
}

void FieldCodec<Vector2>::Read(const Json& j, Vector2& v, ReadContext& context)
{
    float f[2] = {0, 0};
    ReadFloats(j, f, 2, 2, "[x, y]", context.maxMagnitude);
    v = {f[0], f[1]};
}
Json FieldCodec<Vector2>::Write(const Vector2& v)
{
    return Json::array({WriteFloat(v.x), WriteFloat(v.y)});
}

void FieldCodec<Vector3>::Read(const Json& j, Vector3& v, ReadContext& context)
{
    float f[3] = {0, 0, 0};
    // Two elements are enough: [3, 4] reads as (3, 4, 0).
    ReadFloats(j, f, 2, 3, "[x, y, z]", context.maxMagnitude);
    v = {f[0], f[1], f[2]};
}
Json FieldCodec<Vector3>::Write(const Vector3& v)
{
    return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z)});
}

void FieldCodec<Vector4>::Read(const Json& j, Vector4& v, ReadContext& context)
{
    float f[4] = {0, 0, 0, 0};
    ReadFloats(j, f, 4, 4, "[x, y, z, w]", context.maxMagnitude);
    v = {f[0], f[1], f[2], f[3]};
}
Json FieldCodec<Vector4>::Write(const Vector4& v)
{
    return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z), WriteFloat(v.w)});
}

void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& v, ReadContext& context)
{
    float f[4] = {0, 0, 0, 1};
    ReadFloats(j, f, 3, 4, "[x, y, z] Euler degrees or [x, y, z, w]", context.maxMagnitude);
    // The length picks the meaning: three numbers are Euler degrees, four are the components
    // themselves, normalized because hand-written ones rarely have length one.
    v = j.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]}.Normalized();
}
Json FieldCodec<Quaternion>::Write(const Quaternion& v)
{
    return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z), WriteFloat(v.w)});
}

void FieldCodec<Color>::Read(const Json& j, Color& v, ReadContext& context)
{
    if (j.is_string()) {
        const auto parsed = Color::FromHex(j.get<std::string>());
        if (!parsed) {
            throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + j.get<std::string>() + "\"");
        }
        v = *parsed;
        return;
    }
    // Alpha starts at 1, so [1, 0, 0] is opaque red. Channels are held to maxMagnitude only, not
    // to the range 0 to 1.
    float f[4] = {0, 0, 0, 1};
    ReadFloats(j, f, 3, 4, "[r, g, b] or [r, g, b, a]", context.maxMagnitude);
    v = {f[0], f[1], f[2], f[3]};
}
Json FieldCodec<Color>::Write(const Color& v)
{
    return Json::array({WriteFloat(v.r), WriteFloat(v.g), WriteFloat(v.b), WriteFloat(v.a)});
}

EngineObject* ReadReference(const Json& json, ReadContext& context)
{
    if (json.is_null()) {
        return nullptr;
    }
    // The object must hold "ref" and nothing else, so an extra or misspelled key is an error. The
    // size test comes before the look-ups, which then work on an object known to have the key.
    if (!json.is_object() || json.size() != 1 || !json.contains("ref") || !json["ref"].is_string()) {
        throw FieldError("expected a reference {\"ref\": \"id\"} or null, got " + json.dump());
    }
    return context.ResolveReference(json["ref"].get<std::string>());
}

Asset* ReadAssetReference(const Json& json, ReadContext& context, std::type_index type)
{
    if (json.is_null()) {
        return nullptr;
    }
    if (!json.is_object() || json.size() != 1 || !json.contains("asset") || !json["asset"].is_string()) {
        throw FieldError("expected an asset reference {\"asset\": \"path\"} or null, got " + json.dump());
    }
    return context.LoadAsset(json["asset"].get<std::string>(), type);
}

SceneObject* AsSceneObject(EngineObject* object)
{
    return dynamic_cast<SceneObject*>(object);
}

// Tries the target itself, then the components of its object, and returns the first that `cast`
// accepts. With several components of the wanted type on one object, the earliest in its list is
// taken; a reference to the component itself picks a later one.
void* CastReference(EngineObject* target, const std::type_info& wanted, void* (*cast)(EngineObject*))
{
    if (void* direct = cast(target)) {
        return direct;
    }
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        // Reached when the field wants a component but the reference names its object.
        for (const auto& component : object->Components()) {
            if (void* c = cast(component.get())) {
                return c;
            }
        }
        throw FieldError("object '" + object->Name() + "' has no component of the referenced type");
    }
    auto* component = dynamic_cast<Component*>(target);
    if (component != nullptr) {
        // A component id names a sibling of the wanted type on the same object too.
        for (const auto& sibling : component->Owner().Components()) {
            if (void* c = cast(sibling.get())) {
                return c;
            }
        }
        throw FieldError("component '" + component->TypeName() + "' is not of the referenced type");
    }
    throw FieldError("the reference names an object of another kind");
}

// Nested records are read with the same context, so the magnitude limit and the reference rules
// hold at every depth.
void ReadRecordFields(const Json& j, const std::function<void(Fields&)>& reflect, ReadContext& context)
{
    if (!j.is_object()) {
        ThrowFieldType("an object", j);
    }
    FieldReader reader(j, context);
    Fields fields(reader);
    reflect(fields);
    // Has to follow reflect, since the fields must have been read before a leftover key can be
    // told from a used one.
    reader.CheckAllUsed();
}

// Takes the same kind of callback as ReadRecordFields, so one field list can serve both
// directions.
Json WriteRecordFields(const std::function<void(Fields&)>& reflect)
{
    FieldWriter writer;
    Fields fields(writer);
    reflect(fields);
    return writer.Result();
}

}  // namespace engine
