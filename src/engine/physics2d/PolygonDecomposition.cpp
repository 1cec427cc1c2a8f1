/*
 * Cleans an outline, then cuts it into convex pieces. Near-duplicate points are merged, crossing
 * sides and zero area are rejected, and the winding is made counter-clockwise, which the convexity
 * test and the ear clipping both rely on. A small convex outline is returned whole; anything else
 * is cut into triangles.
 */
#include "engine/physics2d/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives
// 1.
float Cross(Vector2 o, Vector2 a, Vector2 b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum: a unit square gives 1 counter-clockwise and -1 clockwise.
float SignedArea(const std::vector<Vector2>& p)
{
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Counter-clockwise polygon: every turn is to the left (collinear points allowed).
bool IsConvex(const std::vector<Vector2>& p)
{
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-7f) return false;
    }
    return true;
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c)
{
    // Needs a counter-clockwise triangle. Points on an edge count as inside, so an ear touching
    // another corner is refused.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Whether segments ab and cd cross at a point inside both.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d)
{
    const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SidesCross(const std::vector<Vector2>& p)
{
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Starts at i + 2 because adjacent sides share an endpoint.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing side
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::vector<Vector2>> DecomposePolygon(const std::vector<Vector2>& points, std::string& error)
{
    std::vector<Vector2> p;
    // Compares with the last point kept, not the last one read: of x = 0, 0.00006 and 0.00012, the
    // first and third stay.
    for (const Vector2 v : points) {
        if (p.empty() || Vector2::Distance(p.back(), v) > 1e-4f) p.push_back(v);
    }
    while (p.size() > 1 && Vector2::Distance(p.front(), p.back()) <= 1e-4f) p.pop_back();
    if (p.size() < 3) {
        error = "a polygon needs at least 3 distinct points";
        return {};
    }
    if (SidesCross(p)) {
        error = "the polygon's sides cross each other";
        return {};
    }
    const float area = SignedArea(p);
    if (std::abs(area) < 1e-6f) {
        error = "the polygon has no area";
        return {};
    }
    if (area < 0) std::reverse(p.begin(), p.end());
    // A regular 10-gon is convex but over the limit, so it becomes 8 triangles.
    if (IsConvex(p) && p.size() <= 8) return {p};

    // Ear clipping into triangles.
    std::vector<std::vector<Vector2>> pieces;
    std::vector<Vector2> rest = p;
    // Each round removes one point, then restarts the scan because the indices have shifted.
    while (rest.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < rest.size() && !clipped; ++i) {
            const std::size_t prev = (i + rest.size() - 1) % rest.size(), next = (i + 1) % rest.size();
            const Vector2 a = rest[prev], b = rest[i], c = rest[next];
            const float turn = Cross(a, b, c);
            // A right turn is a reflex corner and can't be an ear.
            if (turn <= 1e-9f) {
                if (std::abs(turn) <= 1e-9f) {  // collinear: drop the middle point
                    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
                    clipped = true;
                }
                continue;
            }
            bool inside = false;
            for (std::size_t j = 0; j < rest.size() && !inside; ++j) {
                if (j == prev || j == i || j == next) continue;
                inside = PointInTriangle(rest[j], a, b, c);
            }
            if (inside) continue;
            pieces.push_back({a, b, c});
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // No point could be removed, so another round would loop forever; the triangles cut so far
        // are discarded.
        if (!clipped) {
            error = "the polygon's sides cross each other";
            return {};
        }
    }
    // The last three points may be collinear, which leaves no piece to add.
    if (std::abs(Cross(rest[0], rest[1], rest[2])) > 1e-9f) pieces.push_back(rest);
    return pieces;
}

}  // namespace engine
