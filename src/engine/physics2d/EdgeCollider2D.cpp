/*
 * Turns the point chain into segments for a shape sink and signals a shape change when the points
 * are replaced.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/physics2d/ShapeSink2D.h"

namespace engine {

void EdgeCollider2D::Reflect(Fields& f)
{
    Collider2D::Reflect(f);
    f("_points", _points);
}

void EdgeCollider2D::BuildShapes(ShapeSink2D& sink) const
{
    // Four points give three segments; fewer than two give none.
    for (std::size_t i = 1; i < _points.size(); ++i) {
        sink.Segment(_points[i - 1] + Offset(), _points[i] + Offset());
    }
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points)
{
    _points = std::move(points);
    ShapeChanged();
}

}  // namespace engine
