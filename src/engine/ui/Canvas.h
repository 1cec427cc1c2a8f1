#pragma once
// Canvas: the root of a screen-space interface. Elements are laid out at a reference
// resolution (1080×1920 by default) and the canvas scales them onto the logical screen
// (540×960: a factor of 0.5), so an element's world position is its screen pixel
// position (origin bottom left). Canvases are drawn over the world, by sorting order;
// inside a canvas, elements are drawn in hierarchy order (later ones on top).

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/ScreenLayer.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectLayout.h"

#include <array>

namespace engine {

class Graphic;

class Canvas : public Component, public IScreenLayer {
public:
    // The resolution elements are laid out at (1080×1920 by default).
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // Screen pixels per reference pixel. The width and height ratios are blended by
    // `_matchWidthOrHeight` (0 width, 1 height) on a logarithmic scale.
    float ScaleFactor() const;
    // The screen in reference units, and as a rectangle centred on the canvas origin.
    Vector2 Size() const;
    Rect LocalRect() const;

    // Puts the canvas object at the screen centre with the scale factor, then places
    // every element below it (parents first).
    void LayoutAll();

    // Calls `visit(graphic, alpha)` for the graphics to draw, in drawing order, with the
    // alpha of the canvas groups above them. Inactive objects and disabled graphics are
    // skipped.
    template <class F>
    void ForEachGraphic(F&& visit);

    // Canvases with lower orders are drawn first (behind) and caught last.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    int ScreenSortingOrder() const override { return _sortingOrder; }
    void DrawScreen(DrawList& list) override;
    void Reflect(Fields& f) override;
    void OnCreate() override;

private:
    void Visit(SceneObject& object, float alpha, const std::function<void(Graphic&, float)>& visit);

    LayoutPlan _layout;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.5f;
    int _sortingOrder = 0;
    // The last ScaleFactor() and what it was worked out from (screen, reference, match).
    mutable std::array<float, 5> _scaledFor{};
    mutable float _scale = 1.0f;
};

template <class F>
void Canvas::ForEachGraphic(F&& visit)
{
    Visit(Owner(), 1.0f, std::function<void(Graphic&, float)>(visit));
}

}  // namespace engine
