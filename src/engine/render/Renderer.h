#pragma once
// Renderer: the base of everything drawn in the world (sprites, stick figures, world
// text). It holds the material, the sorting order and the enabled flag; the RenderSystem
// draws enabled renderers of active objects through the main camera, by sorting order,
// then from far to near, then in creation order.
//
// Materials: SharedMaterial() is the asset (changing it changes every renderer that
// shares it); OwnMaterial() is this renderer's private copy, made on first use from the
// shared one (or a plain white one) and used from then on.

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class RenderContext;

class Renderer : public Component {
public:
    // The shared material asset, or nullptr.
    Material* SharedMaterial() const { return _material.Get(); }
    // Uses another shared material (and drops this renderer's own copy).
    void SetSharedMaterial(Material* material);
    // This renderer's own material, copied from the shared one on first use.
    Material& OwnMaterial();
    bool HasOwnMaterial() const { return _ownMaterial != nullptr; }
    // The material drawn with: the own copy if made, else the shared one (may be null).
    const Material* ActiveMaterial() const;

    // Lower orders are drawn first (behind).
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The world box around what this renderer draws.
    virtual engine::Bounds Bounds() const;
    // Adds this renderer's drawing to the frame (called by the RenderSystem).
    virtual void Draw(RenderContext& context) = 0;

    void Reflect(Fields& f) override;

protected:
    // The active material's colour (white without a material).
    engine::Color MaterialColor() const;

private:
    Ref<Material> _material;
    std::unique_ptr<Material> _ownMaterial;
    int _sortingOrder = 0;
};

}  // namespace engine
