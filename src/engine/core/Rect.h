#pragma once
// Rect: an axis-aligned 2D rectangle given by its minimum corner (x, y) and its size.
//
// A plain value type. Contains includes the minimum edges and excludes the maximum ones,
// so rectangles that tile a plane never both contain a shared edge.

#include "engine/core/Math.h"
#include "engine/core/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // The rectangle spanning the two corners (in any order).
    static constexpr Rect MinMaxRect(Vector2 a, Vector2 b)
    {
        Vector2 lo = Vector2::Min(a, b), hi = Vector2::Max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The corner with the smaller coordinates (also for negative sizes).
    constexpr Vector2 Min() const { return {Math::Min(x, x + width), Math::Min(y, y + height)}; }
    // The corner with the larger coordinates.
    constexpr Vector2 Max() const { return {Math::Max(x, x + width), Math::Max(y, y + height)}; }

    // True when point lies inside: min edges included, max edges excluded.
    constexpr bool Contains(Vector2 point) const
    {
        Vector2 lo = Min(), hi = Max();
        return point.x >= lo.x && point.x < hi.x && point.y >= lo.y && point.y < hi.y;
    }
    // True when the two rectangles share some area.
    constexpr bool Overlaps(const Rect& o) const
    {
        Vector2 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
        return olo.x < hi.x && ohi.x > lo.x && olo.y < hi.y && ohi.y > lo.y;
    }
    constexpr bool operator==(const Rect& o) const = default;
};

}  // namespace engine
