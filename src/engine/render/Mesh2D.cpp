/*
 * Builds and measures indexed triangle lists; each new polygon or mesh goes after the existing
 * vertices, so its indices start at the old vertex count.
 */
#include "engine/render/Mesh2D.h"

#include <cmath>

namespace engine {

void Mesh2D::AddConvexPolygon(const std::vector<MeshVertex>& polygon)
{
    if (polygon.size() < 3) return;
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    AddFan(first, static_cast<int>(polygon.size()));
}

void Mesh2D::AddFan(int first, int count)
{
    if (count < 3) return;
    indices.reserve(indices.size() + static_cast<std::size_t>(3 * (count - 2)));
    // Every triangle shares the first vertex: five vertices from 10 on give (10, 11, 12), (10, 12,
    // 13) and (10, 13, 14).
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
}

void Mesh2D::Append(const Mesh2D& other)
{
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int index : other.indices) indices.push_back(first + index);
}

float Mesh2D::Area() const
{
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector2 a = vertices[static_cast<std::size_t>(indices[i])].position;
        const Vector2 b = vertices[static_cast<std::size_t>(indices[i + 1])].position;
        const Vector2 c = vertices[static_cast<std::size_t>(indices[i + 2])].position;
        // The absolute value lets triangles of opposite winding add up instead of cancelling;
        // overlapping triangles count twice.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine
