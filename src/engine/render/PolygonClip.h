#pragma once
// Polygon helpers for building sprite meshes: clipping against a convex region and
// triangulating a simple polygon.

#include "engine/core/Vector2.h"

#include <array>
#include <vector>

namespace engine::polygon {

// The part of `subject` (any convex polygon) inside the convex polygon `region` (either
// winding). Sutherland–Hodgman; an empty result when they do not overlap.
std::vector<Vector2> ClipConvex(const std::vector<Vector2>& subject, const std::vector<Vector2>& region);

// Triangles of a simple polygon (no crossing edges; concave allowed), by ear clipping.
std::vector<std::array<Vector2, 3>> Triangulate(const std::vector<Vector2>& outline);

// Signed area: positive for counter-clockwise points.
float SignedArea(const std::vector<Vector2>& outline);

}  // namespace engine::polygon
