#pragma once
// Material: how a renderer colours what it draws — a colour, a shader kind and named
// float properties. Materials are shared assets (content/materials/*.json); a renderer's
// OwnMaterial() is a private copy that can change without touching the asset.
//
// Content format:
//   {"shader": "Sprite" | "RadialBar", "color": [r, g, b, a], "floats": {"_Arc2": 0}}
//
// Shaders:
//   Sprite     the shape in the renderer's colour tinted by the material colour.
//   RadialBar  an arc of the renderer's ellipse, starting at the top and running
//              clockwise; "_Arc2" is the number of degrees left empty (0 = full ring,
//              360 = nothing), "_Thickness" the ring's width as a fraction of the radius
//              (1, the default, gives a pie).

#include "engine/core/Color.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodec.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AssetSource;

enum class MaterialShader { Sprite, RadialBar };

class Material : public Asset {
public:
    // A white Sprite material without properties.
    Material() = default;

    // Process-wide number of a property name, the same for every call with that name.
    static int PropertyToId(std::string_view name);
    // The name of a property number ("" for an unknown number).
    static const std::string& PropertyName(int id);

    // How the material draws (see the header comment).
    MaterialShader Shader() const { return _shader; }
    void SetShader(MaterialShader shader) { _shader = shader; }

    // The colour that tints everything drawn with the material.
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }

    // A float property; an unset property reads `fallback`.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    float GetFloat(int propertyId, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int propertyId, float value);
    bool HasProperty(std::string_view name) const;
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

    // A new material with the same shader, colour and properties (not in the asset cache).
    std::unique_ptr<Material> Clone() const;

    // The loader for content/materials/*.json. Throws ContentError naming the file.
    static std::unique_ptr<Material> Load(AssetSource& source);

private:
    MaterialShader _shader = MaterialShader::Sprite;
    engine::Color _color = engine::Color::White();
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MaterialShader, {"Sprite", engine::MaterialShader::Sprite},
                  {"RadialBar", engine::MaterialShader::RadialBar});
