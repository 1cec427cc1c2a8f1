#pragma once
// ShapeSink2D: receives the shapes of a 2D collider, in the collider object's local space
// (offset included). The physics world turns them into Box2D fixtures on the collider's
// body, applying the object's placement and scale.

#include "engine/core/Vector2.h"

namespace engine {

class ShapeSink2D {
public:
    virtual ~ShapeSink2D() = default;
    // A circle; under a non-uniform scale its radius grows with the larger axis.
    virtual void Circle(Vector2 center, float radius) = 0;
    // A convex polygon of 3 to 8 points, in either winding.
    virtual void ConvexPolygon(const Vector2* points, int count) = 0;
    // A two-sided line segment.
    virtual void Segment(Vector2 a, Vector2 b) = 0;
};

}  // namespace engine
