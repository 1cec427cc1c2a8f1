#pragma once
// SpriteShape: what a sprite looks like, as a record authored in content/ — a procedural
// shape (rectangle, rounded rectangle, circle, polygon, gradient) or a PNG picture.
//
//   {"kind": "RoundedRectangle", "size": [2, 1], "cornerRadius": 0.25}
//   {"kind": "Polygon", "points": [[0, 0.5], [0.5, -0.5], [-0.5, -0.5]]}
//   {"kind": "Gradient", "gradientTo": [0, 0, 1], "gradientHorizontal": false}
//   {"kind": "Image", "image": {"asset": "shapes/hand.png"}}
//
// `size` is the shape's box (world units for a SpriteRenderer; an interface Image uses
// its rectangle instead). `pivot` is the point of the box at the object's position, in
// fractions of the box (0.5, 0.5 = centre). Polygon points are given in fractions of the
// box around its centre ((0.5, 0.5) is the top right corner); they may be concave but
// must not cross. `gradientTo` (any kind) blends the colour from the bottom (or left)
// to this colour at the top (or right).

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

#include <optional>
#include <vector>

namespace engine {

enum class ShapeKind { Rectangle, RoundedRectangle, Circle, Polygon, Gradient, Image };

struct SpriteShape {
    ShapeKind kind = ShapeKind::Rectangle;
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    float cornerRadius = 0.2f;
    // Segments of a full circle; 0 chooses by size on screen.
    int segments = 0;
    std::vector<Vector2> points;
    std::optional<Color> gradientTo;
    bool gradientHorizontal = false;
    Ref<Texture> image;

    // The record's fields as content files write them.
    void Reflect(Fields& f)
    {
        f("kind", kind)("size", size)("pivot", pivot)("cornerRadius", cornerRadius)("segments", segments)(
            "points", points)("gradientTo", gradientTo)("gradientHorizontal", gradientHorizontal)("image", image);
    }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShapeKind, {"Rectangle", engine::ShapeKind::Rectangle},
                  {"RoundedRectangle", engine::ShapeKind::RoundedRectangle}, {"Circle", engine::ShapeKind::Circle},
                  {"Polygon", engine::ShapeKind::Polygon}, {"Gradient", engine::ShapeKind::Gradient},
                  {"Image", engine::ShapeKind::Image});
