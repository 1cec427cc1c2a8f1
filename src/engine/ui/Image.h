#pragma once
// Image: an interface picture filling its rectangle — a procedural shape or a PNG (the
// `_sprite` asset, else the inline `_shape`) in the image's colour. A Filled image shows
// only `_fillAmount` (0–1) of itself: horizontally, vertically or as a radial sweep
// (Radial360) from `_fillOrigin`, clockwise unless `_fillClockwise` is off.

#include "engine/core/Ref.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    // The sprite asset, or nullptr when the inline shape is drawn.
    const Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(const Sprite* sprite) { _sprite = Ref<Sprite>(const_cast<Sprite*>(sprite)); }
    // What is drawn: the sprite's shape, or the inline one.
    const SpriteShape& Shape() const;
    SpriteShape& InlineShape() { return _shape; }

    // Simple or Filled, and how a Filled image fills (see the header comment).
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool IsFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // The filled part, clamped to [0, 1] (used when the type is Filled).
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // The mesh in the local plane for this rectangle, as it will be drawn.
    Mesh2D BuildLocalMesh(float alpha = 1.0f) const;

    void DrawScreen(DrawList& list, float alpha) override;
    void Reflect(Fields& f) override;
    void OnCreate() override { SetFillAmount(_fillAmount); }

private:
    Ref<Sprite> _sprite;
    SpriteShape _shape;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, {"Simple", engine::ImageType::Simple}, {"Filled", engine::ImageType::Filled});
