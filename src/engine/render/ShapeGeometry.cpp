/*
 * Turns sprite shapes and radial bars into triangle meshes in their own plane, where y grows
 * upwards. Build takes the contour from Outline, cuts it into triangles and, for a partial fill,
 * clips each triangle against the convex regions of FillRegions; Shade then gives every resulting
 * corner its colour and uv. BuildRadialArc uses neither and emits its arc step by step. Nothing is
 * kept between calls, so a result depends on the arguments alone.
 */
#include "engine/render/ShapeGeometry.h"

#include "engine/render/PolygonClip.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {

namespace {

constexpr float kPi = 3.14159265358979f;

Vector2 OnEllipse(Vector2 center, Vector2 radius, float radians)
{
    return {center.x + std::cos(radians) * radius.x, center.y + std::sin(radians) * radius.y};
}

// Both ends are included, so `steps` pieces append steps + 1 points. `steps` must not be 0, since
// the angle is divided by it.
void AddArc(std::vector<Vector2>& out, Vector2 center, float radius, float from, float to, int steps)
{
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(OnEllipse(center, {radius, radius}, a));
    }
}

// Colour and uv follow from the place of `p` in the whole box, not in the piece it belongs to, so
// a clipped shape looks like the full one with a part missing.
MeshVertex Shade(Vector2 p, const SpriteShape& shape, const Rect& box, Color color, Color multiply)
{
    MeshVertex v;
    v.position = p;
    // A box without width or height divides by 1 instead of 0.
    const float w = box.width != 0.0f ? box.width : 1.0f;
    const float h = box.height != 0.0f ? box.height : 1.0f;
    v.uv = {(p.x - box.x) / w, 1.0f - (p.y - box.y) / h};
    Color c = color;
    const bool gradient = shape.gradientTo.has_value() || shape.kind == ShapeKind::Gradient;
    if (gradient) {
        // A Gradient without gradientTo fades to its own colour at alpha 0. The end's alpha is
        // scaled by the start's, so lowering the alpha of `color` fades both ends: 0.5 with an end
        // alpha of 1 blends from 0.5 to 0.5.
        Color to = shape.gradientTo.value_or(color.WithAlpha(0.0f));
        to.a *= color.a;
        const float t = shape.gradientHorizontal ? (p.x - box.x) / w : (p.y - box.y) / h;
        c = Color::Lerp(color, to, t);
    }
    v.color = c * multiply;
    return v;
}

}  // namespace

int SegmentsForRadius(float pixelRadius)
{
    // Three segments for every four pixels of radius: a radius of 40 gives 30. Radii up to 16 stay
    // at 12 segments, and from 128 on the count stays at 96.
    const int n = static_cast<int>(std::ceil(std::fabs(pixelRadius) * 0.75f));
    return std::clamp(n, 12, 96);
}

std::vector<Vector2> Outline(const SpriteShape& shape, const Rect& box, int segments)
{
    segments = std::max(segments, 8);
    const Vector2 center = box.Center();
    const Vector2 half{box.width * 0.5f, box.height * 0.5f};
    std::vector<Vector2> out;
    switch (shape.kind) {
    case ShapeKind::Circle:
        // Stops one step short of a full turn; the outline closes from the last point to the
        // first, which is not repeated.
        for (int i = 0; i < segments; ++i) {
            out.push_back(OnEllipse(center, half, 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments)));
        }
        break;
    case ShapeKind::RoundedRectangle: {
        // The radius is held to half the shorter side: in a 100 by 40 box, 30 becomes 20 and the
        // short sides turn into half circles.
        const float r = std::clamp(shape.cornerRadius, 0.0f, std::min(std::fabs(half.x), std::fabs(half.y)));
        if (r <= 0.0f) {
            out = {{box.x, box.y},
                   {box.x + box.width, box.y},
                   {box.x + box.width, box.y + box.height},
                   {box.x, box.y + box.height}};
            break;
        }
        // A quarter circle per corner: 12 segments give 3 steps, so 4 points a corner and 16 in
        // all. The arcs run bottom right, top right, top left, bottom left, and the straight sides
        // are the gaps between them.
        const int steps = std::max(2, segments / 4);
        const float x0 = box.x + r, x1 = box.x + box.width - r, y0 = box.y + r, y1 = box.y + box.height - r;
        AddArc(out, {x1, y0}, r, -kPi * 0.5f, 0.0f, steps);
        AddArc(out, {x1, y1}, r, 0.0f, kPi * 0.5f, steps);
        AddArc(out, {x0, y1}, r, kPi * 0.5f, kPi, steps);
        AddArc(out, {x0, y0}, r, kPi, kPi * 1.5f, steps);
        break;
    }
    case ShapeKind::Polygon:
        // Points are offsets from the centre in units of the box's size: (0.5, 0.5) is the top
        // right corner.
        for (Vector2 p : shape.points) out.push_back({center.x + p.x * box.width, center.y + p.y * box.height});
        break;
    case ShapeKind::Rectangle:
    case ShapeKind::Gradient:
    case ShapeKind::Image:
        out = {{box.x, box.y},
               {box.x + box.width, box.y},
               {box.x + box.width, box.y + box.height},
               {box.x, box.y + box.height}};
        break;
    }
    // Points listed clockwise, or a box with one negative side, would give a clockwise outline;
    // turning it round keeps the promised counter-clockwise order.
    if (polygon::SignedArea(out) < 0.0f) std::reverse(out.begin(), out.end());
    return out;
}

std::vector<std::vector<Vector2>> FillRegions(const Rect& box, const FillSettings& fill)
{
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    const Vector2 lo = box.Min(), hi = box.Max();
    if (fill.method == FillMethod::Horizontal) {
        // For x from 0 to 200 and amount 0.25, w is 50: origin 1 keeps 150 to 200, any other
        // origin 0 to 50.
        const float w = (hi.x - lo.x) * amount;
        const float a = fill.origin == 1 ? hi.x - w : lo.x;
        return {{{a, lo.y}, {a + w, lo.y}, {a + w, hi.y}, {a, hi.y}}};
    }
    if (fill.method == FillMethod::Vertical) {
        const float h = (hi.y - lo.y) * amount;
        const float a = fill.origin == 1 ? hi.y - h : lo.y;
        return {{{lo.x, a}, {hi.x, a}, {hi.x, a + h}, {lo.x, a + h}}};
    }
    // Radial: wedges of at most 90 degrees in the box's own (unit square) space, so the
    // sweep passes the corners at the diagonals whatever the box's proportions.
    const Vector2 center = box.Center();
    const Vector2 half{(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f};
    // Degrees counter-clockwise from the right, indexed by origin: bottom, right, top, left. A
    // clockwise sweep is negative.
    const float startByOrigin[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = startByOrigin[std::clamp(fill.origin, 0, 3)];
    const float sweep = amount * 360.0f * (fill.clockwise ? -1.0f : 1.0f);
    // Amount 0.6 sweeps 216 degrees, 2.4 quarters, so three wedges of 72. The small subtraction
    // keeps a rounding error at an exact quarter from adding another wedge.
    const int parts = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0f - 1e-4f)));
    // A wedge's outer side is a straight chord. At 90 degrees it comes as near as 3 × cos 45° ≈
    // 2.12 to the centre in unit space, still beyond the corners at about 1.41.
    const float reach = 3.0f;  // far enough to cover the box corners from its centre
    std::vector<std::vector<Vector2>> regions;
    for (int i = 0; i < parts; ++i) {
        const float a0 = (start + sweep * static_cast<float>(i) / static_cast<float>(parts)) * kPi / 180.0f;
        const float a1 = (start + sweep * static_cast<float>(i + 1) / static_cast<float>(parts)) * kPi / 180.0f;
        regions.push_back({center, OnEllipse(center, half * reach, a0), OnEllipse(center, half * reach, a1)});
    }
    return regions;
}

Mesh2D Build(const SpriteShape& shape, const Rect& box, Color color, Color multiply, const FillSettings* fill,
             int segments)
{
    Mesh2D mesh;
    const std::vector<Vector2> outline = Outline(shape, box, segments);
    if (outline.size() < 3) return mesh;
    std::vector<std::array<Vector2, 3>> triangles;
    // A polygon may be concave and needs real triangulation; the other outlines are convex, so a
    // fan from the first point covers them.
    if (shape.kind == ShapeKind::Polygon) {
        triangles = polygon::Triangulate(outline);
    } else {
        for (std::size_t i = 1; i + 1 < outline.size(); ++i)
            triangles.push_back({outline[0], outline[i], outline[i + 1]});
    }
    const bool partial = fill != nullptr && fill->amount < 1.0f;
    const std::vector<std::vector<Vector2>> regions =
        partial ? FillRegions(box, *fill) : std::vector<std::vector<Vector2>>{};
    for (const auto& triangle : triangles) {
        std::vector<std::vector<Vector2>> pieces;
        if (partial) {
            for (const auto& region : regions) {
                // A triangle can be cut by several regions, giving one convex piece for each
                // region it reaches into.
                auto piece = polygon::ClipConvex({triangle[0], triangle[1], triangle[2]}, region);
                if (!piece.empty()) pieces.push_back(std::move(piece));
            }
        } else {
            pieces.push_back({triangle[0], triangle[1], triangle[2]});
        }
        for (const auto& piece : pieces) {
            std::vector<MeshVertex> shaded;
            shaded.reserve(piece.size());
            for (Vector2 p : piece) shaded.push_back(Shade(p, shape, box, color, multiply));
            mesh.AddConvexPolygon(shaded);
        }
    }
    return mesh;
}

Mesh2D BuildRadialArc(const Rect& box, float emptyDegrees, float thickness, Color color, int segments)
{
    Mesh2D mesh;
    const float sweep = 360.0f - std::clamp(emptyDegrees, 0.0f, 360.0f);
    if (sweep <= 0.0f) return mesh;
    const Vector2 center = box.Center();
    const Vector2 outer{box.width * 0.5f, box.height * 0.5f};
    const float inner = 1.0f - std::clamp(thickness, 0.0f, 1.0f);
    // The count is for a full circle and shrinks with the sweep: 32 segments over 270 degrees give
    // 24 steps.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(std::max(segments, 8)) * sweep / 360.0f)));
    const float start = kPi * 0.5f;
    const float end = start - sweep * kPi / 180.0f;  // clockwise
    auto vertex = [&](Vector2 p) {
        MeshVertex v;
        v.position = p;
        v.color = color;
        v.uv = {(p.x - box.x) / (box.width != 0.0f ? box.width : 1.0f),
                1.0f - (p.y - box.y) / (box.height != 0.0f ? box.height : 1.0f)};
        return v;
    };
    for (int i = 0; i < steps; ++i) {
        // Both angles are computed from the index, not summed up, so a step ends exactly where the
        // next one starts and no seam opens.
        const float a0 = start + (end - start) * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = start + (end - start) * static_cast<float>(i + 1) / static_cast<float>(steps);
        // At full thickness the inner corners would all fall on the centre, so each step is a
        // triangle instead of a quad.
        if (inner <= 0.0f) {
            mesh.AddConvexPolygon(
                {vertex(center), vertex(OnEllipse(center, outer, a0)), vertex(OnEllipse(center, outer, a1))});
        } else {
            mesh.AddConvexPolygon({vertex(OnEllipse(center, outer * inner, a0)), vertex(OnEllipse(center, outer, a0)),
                                   vertex(OnEllipse(center, outer, a1)), vertex(OnEllipse(center, outer * inner, a1))});
        }
    }
    return mesh;
}

}  // namespace engine::shapes
