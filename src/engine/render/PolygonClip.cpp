/*
 * Clips and triangulates outlines by the sign of cross products, which tells on which side of an
 * edge a point lies. Both operations first take the winding from the signed area: clipping flips
 * its side test to suit the region, while triangulation reverses its own copy of the points.
 * Neither changes its input, and fewer than three points give an empty result.
 */
#include "engine/render/PolygonClip.h"

#include <algorithm>

namespace engine::polygon {

namespace {

// Positive when b lies to the left of the line from o through a (y up), negative to the right,
// zero on it; its size is twice the triangle's area.
float Cross(Vector2 o, Vector2 a, Vector2 b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

float SignedArea(const std::vector<Vector2>& outline)
{
    // Shoelace formula: the corners (0, 0), (2, 0), (2, 1), (0, 1) sum to 4 and give 2; in reverse
    // order they give -2.
    float sum = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5f;
}

std::vector<Vector2> ClipConvex(const std::vector<Vector2>& subject, const std::vector<Vector2>& region)
{
    if (subject.size() < 3 || region.size() < 3) return {};
    const float orientation = SignedArea(region) >= 0.0f ? 1.0f : -1.0f;
    std::vector<Vector2> output = subject;
    // Each region edge cuts what the previous edges left, so the loop can stop as soon as nothing
    // remains.
    for (std::size_t e = 0; e < region.size() && !output.empty(); ++e) {
        const Vector2 a = region[e];
        const Vector2 b = region[(e + 1) % region.size()];
        auto inside = [&](Vector2 p) { return Cross(a, b, p) * orientation >= -1e-7f; };
        std::vector<Vector2> input;
        input.swap(output);
        for (std::size_t i = 0; i < input.size(); ++i) {
            const Vector2 current = input[i];
            const Vector2 previous = input[(i + input.size() - 1) % input.size()];
            const bool currentIn = inside(current);
            const bool previousIn = inside(previous);
            if (currentIn != previousIn) {
                const float dp = Cross(a, b, previous);
                const float dc = Cross(a, b, current);
                // The two points fall on different sides of the test, so the divisor is not zero:
                // dp = 2 and dc = -6 put the crossing at t = 0.25.
                const float t = dp / (dp - dc);
                output.push_back(previous + (current - previous) * t);
            }
            if (currentIn) output.push_back(current);
        }
    }
    if (output.size() < 3) return {};
    return output;
}

std::vector<std::array<Vector2, 3>> Triangulate(const std::vector<Vector2>& outline)
{
    std::vector<std::array<Vector2, 3>> triangles;
    if (outline.size() < 3) return triangles;
    std::vector<Vector2> points = outline;
    if (SignedArea(points) < 0.0f) std::reverse(points.begin(), points.end());

    std::vector<int> remaining(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) remaining[i] = static_cast<int>(i);

    // A corner can be cut off if it is convex and no other remaining point lies in or on its
    // triangle.
    auto isEar = [&](std::size_t i) {
        const std::size_t n = remaining.size();
        const Vector2 a = points[static_cast<std::size_t>(remaining[(i + n - 1) % n])];
        const Vector2 b = points[static_cast<std::size_t>(remaining[i])];
        const Vector2 c = points[static_cast<std::size_t>(remaining[(i + 1) % n])];
        if (Cross(a, b, c) <= 0.0f) return false;  // reflex corner
        for (std::size_t k = 0; k < n; ++k) {
            if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
            const Vector2 p = points[static_cast<std::size_t>(remaining[k])];
            if (Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f) return false;
        }
        return true;
    };

    std::size_t guard = remaining.size() * remaining.size() + 8;
    // Each pass cuts one ear or ends the loop. A convex pentagon loses two ears here and leaves
    // its last triangle for the step below.
    while (remaining.size() > 3 && guard-- > 0) {
        bool cut = false;
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            if (!isEar(i)) continue;
            const std::size_t n = remaining.size();
            triangles.push_back({points[static_cast<std::size_t>(remaining[(i + n - 1) % n])],
                                 points[static_cast<std::size_t>(remaining[i])],
                                 points[static_cast<std::size_t>(remaining[(i + 1) % n])]});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        if (!cut) break;  // degenerate outline: give up on the rest
    }
    if (remaining.size() == 3) {
        triangles.push_back({points[static_cast<std::size_t>(remaining[0])],
                             points[static_cast<std::size_t>(remaining[1])],
                             points[static_cast<std::size_t>(remaining[2])]});
    }
    return triangles;
}

}  // namespace engine::polygon
