#pragma once
// Graphic: the base of interface elements that draw (Image, Text). It has a colour, a
// switch for whether it catches the pointer (`_raycastTarget`), and the rectangle of the
// RectLayout on its object. Canvases draw graphics in hierarchy order.

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Mesh2D.h"
#include "engine/scene/Component.h"

#include <filesystem>

namespace engine {

class DrawList;
class RectLayout;

class Graphic : public Component {
public:
    // The graphic's colour and, as a shortcut, its alpha.
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    // Changes only the alpha of the colour.
    void SetAlpha(float alpha) { _color.a = alpha; }

    // Whether the graphic catches the pointer (and so blocks what lies behind it).
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // A tint the widget states (pressed, not interactable) put over the colour.
    void SetStateTint(engine::Color tint) { _stateTint = tint; }
    engine::Color StateTint() const { return _stateTint; }

    // The object's RectLayout (nullptr without one) and its local rectangle.
    RectLayout* Layout() const;
    Rect LocalRect() const;
    // True when a screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    // Adds the graphic's drawing to the frame; `alpha` comes from canvas groups above.
    virtual void DrawScreen(DrawList& list, float alpha) = 0;

    void Reflect(Fields& f) override;

protected:
    // The colour to draw with: colour × state tint, alpha × `alpha`.
    engine::Color DrawColor(float alpha) const;

    // Adds a mesh given in this object's local plane (world = screen pixels).
    void EmitLocalMesh(DrawList& list, const Mesh2D& mesh, const std::filesystem::path& image) const;

    explicit Graphic(bool raycastTarget = true) : _raycastTarget(raycastTarget) {}

private:
    engine::Color _color = engine::Color::White();
    bool _raycastTarget = true;
    engine::Color _stateTint = engine::Color::White();
};

}  // namespace engine
