/*
 * Builds a capsule from a box and two end circles, or from a single circle when no straight part
 * is left. The setters store the value first and then call ShapeChanged, so a rebuild reads the
 * new one.
 */
#include "engine/physics2d/CapsuleCollider2D.h"

#include "engine/physics2d/ShapeSink2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider2D::Reflect(Fields& f)
{
    Collider2D::Reflect(f);
    f("_size", _size)("_direction", _direction);
}

void CapsuleCollider2D::BuildShapes(ShapeSink2D& sink) const
{
    const bool vertical = _direction == CapsuleDirection2D::Vertical;
    const float length = std::abs(vertical ? _size.y : _size.x);
    const float width = std::abs(vertical ? _size.x : _size.y);
    const float radius = width * 0.5f;
    const float straight = length - width;  // length of the box between the two caps
    const Vector2 c = Offset();
    // Also taken when the long axis is the shorter side: a vertical (2, 1) has straight = -1 and
    // becomes a circle of radius 1.
    if (straight <= 1e-4f) {
        sink.Circle(c, std::max(radius, length * 0.5f));
        return;
    }
    const Vector2 axis = vertical ? Vector2(0, 1) : Vector2(1, 0);
    const Vector2 side = vertical ? Vector2(1, 0) : Vector2(0, 1);
    // Cap centres: a vertical (0.5, 1) has radius 0.25 and straight 0.5, so they lie 0.25 below
    // and above the offset.
    const Vector2 a = c - axis * (straight * 0.5f);
    const Vector2 b = c + axis * (straight * 0.5f);
    const Vector2 box[4] = {a - side * radius, a + side * radius, b + side * radius, b - side * radius};
    sink.ConvexPolygon(box, 4);
    sink.Circle(a, radius);
    sink.Circle(b, radius);
}

void CapsuleCollider2D::SetSize(Vector2 size)
{
    _size = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction)
{
    _direction = direction;
    ShapeChanged();
}

}  // namespace engine
