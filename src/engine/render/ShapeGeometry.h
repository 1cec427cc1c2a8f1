#pragma once
// ShapeGeometry: the triangles of sprite shapes, partial fills and radial bars, in the
// shape's local plane. Sprite renderers and interface images both build their meshes
// here and then map the points onto the screen.

#include "engine/core/Rect.h"
#include "engine/render/Mesh2D.h"
#include "engine/render/SpriteShape.h"

#include <vector>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A partial fill of a box. `origin`: Horizontal 0 left, 1 right; Vertical 0 bottom,
// 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;  // 0–1
    bool clockwise = true;
};

namespace shapes {

// The number of circle segments for a circle of this radius on screen (pixels).
int SegmentsForRadius(float pixelRadius);

// The outline of a shape in `box` (counter-clockwise). `segments` is for a full circle.
std::vector<Vector2> Outline(const SpriteShape& shape, const Rect& box, int segments);

// Convex regions that together cover the filled part of `box`.
std::vector<std::vector<Vector2>> FillRegions(const Rect& box, const FillSettings& fill);

// The mesh of a shape in `box`: vertex colours blend from `color` to the shape's
// gradientTo, times `multiply`; uvs span the box (v = 0 at the top). With `fill`, only
// the filled part is kept.
Mesh2D Build(const SpriteShape& shape, const Rect& box, Color color, Color multiply, const FillSettings* fill,
             int segments);

// A radial bar in the ellipse of `box`: the arc starts at the top and runs clockwise over
// 360 − emptyDegrees; `thickness` is the ring's width as a fraction of the radius (1 is a
// pie).
Mesh2D BuildRadialArc(const Rect& box, float emptyDegrees, float thickness, Color color, int segments);

}  // namespace shapes
}  // namespace engine

ENGINE_ENUM_NAMES(engine::FillMethod, {"Horizontal", engine::FillMethod::Horizontal},
                  {"Vertical", engine::FillMethod::Vertical}, {"Radial360", engine::FillMethod::Radial360});
