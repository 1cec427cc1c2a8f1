/*
 * Describes a rectangle as one four-cornered polygon around the collider's offset, and requests
 * new fixtures when its size changes.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/physics2d/ShapeSink2D.h"

namespace engine {

void BoxCollider2D::Reflect(Fields& f)
{
    Collider2D::Reflect(f);
    f("_size", _size);
}

void BoxCollider2D::BuildShapes(ShapeSink2D& sink) const
{
    const Vector2 h = _size * 0.5f;
    const Vector2 c = Offset();
    // Counter-clockwise from the lower left; size (2, 1) without offset starts at (-1, -0.5).
    const Vector2 corners[4] = {
        {c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    sink.ConvexPolygon(corners, 4);
}

void BoxCollider2D::SetSize(Vector2 size)
{
    _size = size;
    ShapeChanged();
}

}  // namespace engine
