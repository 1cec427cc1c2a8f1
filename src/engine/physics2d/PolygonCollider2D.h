#pragma once
// PolygonCollider2D: a closed polygon through `_points` (object space, offset added),
// convex or not; concave outlines are split into convex pieces.

#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    // Authored fields and the convex pieces built from them (see ShapeSink2D).
    void Reflect(Fields& f) override;
    void BuildShapes(ShapeSink2D& sink) const override;

    // The outline in object space; changing it rebuilds the fixtures.
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

private:
    std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
