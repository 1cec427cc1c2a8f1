/*
 * Stores a material's look and its float properties, which are kept by name; a numeric id is only
 * an index into one process-wide table of names. Access by id first turns the id back into its
 * name and then takes the same path as access by name. Loading starts from the default material
 * and overwrites what the JSON gives, and a bad value or unknown key ends it with an exception.
 */
#include "engine/render/Material.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldCodec.h"

#include <vector>

namespace engine {

namespace {

// Built on the first call, so ids can be asked for while other static objects are still being
// constructed. Names are only ever added, which keeps each id valid.
std::vector<std::string>& PropertyNames()
{
    static std::vector<std::string> names;
    return names;
}

}  // namespace

int Material::PropertyToId(std::string_view name)
{
    auto& names = PropertyNames();
    // Ids count up from 0 in order of first use: the first new name gets 0, the next 1, and asking
    // for the first again gives 0.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

const std::string& Material::PropertyName(int id)
{
    static const std::string none;
    const auto& names = PropertyNames();
    return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)] : none;
}

float Material::GetFloat(std::string_view name, float fallback) const
{
    const auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

float Material::GetFloat(int propertyId, float fallback) const
{
    return GetFloat(PropertyName(propertyId), fallback);
}

void Material::SetFloat(std::string_view name, float value)
{
    // PropertyName gives an empty name for an unknown id, so setting by such an id stops here.
    if (name.empty()) return;
    _floats.insert_or_assign(std::string(name), value);
}

void Material::SetFloat(int propertyId, float value)
{
    SetFloat(PropertyName(propertyId), value);
}

bool Material::HasProperty(std::string_view name) const
{
    return _floats.find(name) != _floats.end();
}

std::unique_ptr<Material> Material::Clone() const
{
    auto copy = std::make_unique<Material>();
    copy->_shader = _shader;
    copy->_color = _color;
    copy->_floats = _floats;
    copy->SetName(Name().empty() ? std::string("Material (own)") : Name() + " (own)");
    return copy;
}

std::unique_ptr<Material> Material::Load(AssetSource& source)
{
    const Json& json = source.ReadJson();
    auto fail = [&](const std::string& what) -> void { throw ContentError(source.path + ": " + what); };
    if (!json.is_object()) fail("a material is a JSON object");
    auto material = std::make_unique<Material>();
    material->SetName(source.path);
    NoReferenceContext context;
    for (const auto& [key, value] : json.items()) {
        try {
            if (key == "shader") {
                FieldCodec<MaterialShader>::Read(value, material->_shader, context);
            } else if (key == "color") {
                FieldCodec<engine::Color>::Read(value, material->_color, context);
            } else if (key == "floats") {
                if (!value.is_object()) ThrowFieldType("an object of named numbers", value);
                for (const auto& [name, number] : value.items()) {
                    try {
                        material->_floats[name] = ReadFloat(number);
                    } catch (const FieldError& e) {
                        // Adds the property's name to the error; the outer handler then adds the
                        // key, so the message locates the value inside "floats".
                        throw e.Within(name);
                    }
                }
            } else {
                fail("unknown key '" + key + "' (allowed: shader, color, floats)");
            }
        } catch (const FieldError& e) {
            const FieldError located = e.Within(key);
            fail("'" + located.Path() + "': " + located.what());
        }
    }
    return material;
}

}  // namespace engine
