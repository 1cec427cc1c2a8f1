/*
 * Describes a circle by its radius around the collider's offset, and requests a rebuilt fixture
 * when the radius changes.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/physics2d/ShapeSink2D.h"

namespace engine {

void CircleCollider2D::Reflect(Fields& f)
{
    Collider2D::Reflect(f);
    f("_radius", _radius);
}

void CircleCollider2D::BuildShapes(ShapeSink2D& sink) const
{
    sink.Circle(Offset(), _radius);
}

void CircleCollider2D::SetRadius(float radius)
{
    _radius = radius;
    ShapeChanged();
}

}  // namespace engine
