#pragma once
// Mesh2D: coloured, optionally textured triangles in a 2D space (a sprite's local plane
// or the screen). Renderers build one, then map its points onto the screen.

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace engine {

struct MeshVertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

struct Mesh2D {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle

    // True without triangles; Clear() removes every vertex and triangle.
    bool Empty() const { return indices.empty(); }
    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    // Adds a convex polygon (in order, either winding) as a triangle fan.
    void AddConvexPolygon(const std::vector<MeshVertex>& polygon);
    // The triangles of a fan over the `count` vertices from `first` on, which outline a
    // convex polygon in order (what AddConvexPolygon adds for the polygon's vertices).
    void AddFan(int first, int count);
    // Appends another mesh.
    void Append(const Mesh2D& other);
    // Total area of the triangles (for checks and tests).
    float Area() const;
};

}  // namespace engine
