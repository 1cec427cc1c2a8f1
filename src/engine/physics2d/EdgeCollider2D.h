#pragma once
// EdgeCollider2D: an open chain of two-sided line segments through `_points` (object
// space, offset added), e.g. for ground outlines. Edges have no inside: they never
// contain a point.

#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    // Authored fields and the segments built from them (see ShapeSink2D).
    void Reflect(Fields& f) override;
    void BuildShapes(ShapeSink2D& sink) const override;

    // The chain's points in object space; changing them rebuilds the fixtures.
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

private:
    std::vector<Vector2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
