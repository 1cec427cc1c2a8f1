#pragma once
// Splits a simple polygon (convex or not, either winding) into convex pieces that Box2D
// can use (3 to 8 points each).

#include "engine/core/Vector2.h"

#include <string>
#include <vector>

namespace engine {

// The convex pieces of the polygon. Points closer than 0.0001 to their neighbour are
// merged. On a polygon with fewer than 3 distinct points, no area, or crossing sides,
// returns no pieces and describes the problem in `error`.
std::vector<std::vector<Vector2>> DecomposePolygon(const std::vector<Vector2>& points, std::string& error);

}  // namespace engine
