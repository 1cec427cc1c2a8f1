/*
 * Turns a sprite or an inline shape into a coloured mesh and emits it through Graphic. DrawScreen
 * and BuildLocalMesh both resolve the shape through Shape(), so geometry and picture come from the
 * same source.
 */
#include "engine/ui/Image.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

void Image::Reflect(Fields& f)
{
    Graphic::Reflect(f);
    f("_sprite", _sprite)("_shape", _shape)("_type", _type)("_fillMethod", _fillMethod)("_fillOrigin", _fillOrigin)(
        "_fillClockwise", _fillClockwise)("_fillAmount", _fillAmount);
}

const SpriteShape& Image::Shape() const
{
    // An assigned sprite wins over the inline _shape.
    return _sprite ? _sprite->Shape() : _shape;
}

void Image::SetFillAmount(float amount)
{
    _fillAmount = Math::Clamp01(amount);
}

Mesh2D Image::BuildLocalMesh(float alpha) const
{
    const Rect box = LocalRect();
    const Vector3 scale = GetTransform().LossyScale();
    // Half the longer side after scaling: a 200×100 box at scale 0.5 gives 50. The absolute values
    // keep mirrored scales positive.
    const float pixelRadius = 0.5f * std::fmax(std::fabs(box.width * scale.x), std::fabs(box.height * scale.y));
    const SpriteShape& shape = Shape();
    // A positive segment count in the shape overrides the one derived from size.
    const int segments = shape.segments > 0 ? shape.segments : shapes::SegmentsForRadius(pixelRadius);
    FillSettings fill;
    fill.method = _fillMethod;
    fill.origin = _fillOrigin;
    fill.amount = _fillAmount;
    fill.clockwise = _fillClockwise;
    // The fill settings count only for the Filled type; other types pass null.
    return shapes::Build(shape, box, DrawColor(alpha), Color::White(), _type == ImageType::Filled ? &fill : nullptr,
                         segments);
}

void Image::DrawScreen(DrawList& list, float alpha)
{
    const SpriteShape& shape = Shape();
    const bool picture = shape.kind == ShapeKind::Image && shape.image;
    EmitLocalMesh(list, BuildLocalMesh(alpha), picture ? shape.image->File() : std::filesystem::path{});
}

}  // namespace engine
