#pragma once
// SpriteRenderer: draws a sprite — a procedural shape or a PNG picture — in its object's
// local x–y plane, in the renderer's colour times the material colour, optionally
// mirrored. The picture is the `_sprite` asset when set, else the inline `_shape`.
//
// With a RadialBar material it draws the radial bar that the material's "_Arc2" (degrees
// left empty) and "_Thickness" describe, in the sprite's box.

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    // The sprite asset, or nullptr when the inline shape is drawn.
    const Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(const Sprite* sprite) { _sprite = Ref<Sprite>(const_cast<Sprite*>(sprite)); }
    // What is drawn: the sprite's shape, or the inline one.
    const SpriteShape& Shape() const;
    // The inline shape (drawn while no sprite asset is set).
    SpriteShape& InlineShape() { return _shape; }

    // The sprite's colour (times the material colour when drawn) and its mirroring.
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // The box of the shape in the local plane (its pivot at the origin).
    Rect LocalBox() const;
    // The mesh in the local plane, as it will be drawn (flips and material applied).
    Mesh2D BuildLocalMesh(int circleSegments) const;

    engine::Bounds Bounds() const override;
    void Draw(RenderContext& context) override;
    void Reflect(Fields& f) override;

private:
    Ref<Sprite> _sprite;
    SpriteShape _shape;
    engine::Color _color = engine::Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
