/*
 * Settles which material a renderer draws with: a private copy, once made, wins over the shared
 * asset.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"

namespace engine {

void Renderer::Reflect(Fields& f)
{
    f("_material", _material)("_sortingOrder", _sortingOrder);
}

void Renderer::SetSharedMaterial(Material* material)
{
    // Destroys the private copy, so references taken earlier from OwnMaterial become invalid.
    _material = Ref<Material>(material);
    _ownMaterial.reset();
}

Material& Renderer::OwnMaterial()
{
    if (!_ownMaterial) {
        // The copy is a snapshot; later changes to the shared asset do not reach it.
        _ownMaterial = _material ? _material->Clone() : std::make_unique<Material>();
    }
    return *_ownMaterial;
}

const Material* Renderer::ActiveMaterial() const
{
    if (_ownMaterial) return _ownMaterial.get();
    return _material.Get();
}

engine::Color Renderer::MaterialColor() const
{
    const Material* material = ActiveMaterial();
    return material != nullptr ? material->Color() : engine::Color::White();
}

engine::Bounds Renderer::Bounds() const
{
    return engine::Bounds(GetTransform().Position(), Vector3::Zero());
}

}  // namespace engine
