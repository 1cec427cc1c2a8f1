/*
 * Feeds a polygon outline to the physics world as convex pieces. The offset is applied before
 * decomposition, so the sink gets finished local-space points, and SetPoints reports the change
 * through ShapeChanged after storing the new outline.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics2d/PolygonDecomposition.h"
#include "engine/physics2d/ShapeSink2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void PolygonCollider2D::Reflect(Fields& f)
{
    Collider2D::Reflect(f);
    f("_points", _points);
}

void PolygonCollider2D::BuildShapes(ShapeSink2D& sink) const
{
    // A copy, so the authored points stay free of the offset.
    std::vector<Vector2> shifted = _points;
    for (Vector2& p : shifted) p += Offset();
    std::string error;
    const auto pieces = DecomposePolygon(shifted, error);
    if (pieces.empty()) {
        Log::Error("PolygonCollider2D on '{}': {}; the collider has no shape", Owner().Path(), error);
        return;
    }
    for (const auto& piece : pieces) {
        sink.ConvexPolygon(piece.data(), static_cast<int>(piece.size()));
    }
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points)
{
    _points = std::move(points);
    ShapeChanged();
}

}  // namespace engine
