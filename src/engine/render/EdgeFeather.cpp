#include "engine/render/EdgeFeather.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// std::lround for the coordinates of a frame (|value| < 2^22), without a library call: the
// part cut off by truncation is exact in float at these sizes.
std::int32_t Round(float value)
{
    auto whole = static_cast<std::int32_t>(value);
    const float rest = value - static_cast<float>(whole);
    if (rest >= 0.5f) ++whole;
    if (rest <= -0.5f) --whole;
    return whole;
}

// A point on a 1/16 pixel grid, so that edges of separate triangles meet exactly.
std::uint64_t PointKey(const SDL_FPoint& p)
{
    const float x16 = p.x * 16.0f, y16 = p.y * 16.0f;
    const bool small = std::fabs(x16) < 4.0e6f && std::fabs(y16) < 4.0e6f;
    const auto x = static_cast<std::uint32_t>(small ? Round(x16) : static_cast<std::int32_t>(std::lround(x16)));
    const auto y = static_cast<std::uint32_t>(small ? Round(y16) : static_cast<std::int32_t>(std::lround(y16)));
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

struct Edge {
    std::uint64_t low, high;  // point keys, smaller first
    int from, to, opposite;  // vertex indices: the edge and the triangle's third corner
};

}  // namespace

void AppendEdgeFeather(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, float width,
                       std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices)
{
    const int vertexCount = static_cast<int>(vertices.size());
    // Kept between calls: a frame feathers hundreds of small meshes.
    thread_local std::vector<Edge> edges;
    thread_local std::vector<std::uint64_t> keys;
    edges.clear();
    edges.reserve(indices.size());
    keys.resize(vertices.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) keys[v] = PointKey(vertices[v].position);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (std::any_of(corner, corner + 3, [&](int i) { return i < 0 || i >= vertexCount; })) continue;
        for (int e = 0; e < 3; ++e) {
            const int a = corner[e], b = corner[(e + 1) % 3], c = corner[(e + 2) % 3];
            std::uint64_t ka = keys[static_cast<std::size_t>(a)], kb = keys[static_cast<std::size_t>(b)];
            if (ka == kb) continue;
            if (ka > kb) std::swap(ka, kb);
            edges.push_back({ka, kb, a, b, c});
        }
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.low != r.low ? l.low < r.low : l.high < r.high; });
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t j = i + 1;
        while (j < edges.size() && edges[j].low == edges[i].low && edges[j].high == edges[i].high) ++j;
        if (j - i == 1) {
            const Edge& edge = edges[i];
            const SDL_FPoint a = vertices[edge.from].position, b = vertices[edge.to].position;
            const SDL_FPoint c = vertices[edge.opposite].position;
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float length = std::sqrt(dx * dx + dy * dy);
            float nx = -dy / length, ny = dx / length;
            if (nx * (c.x - a.x) + ny * (c.y - a.y) > 0.0f) {
                nx = -nx;
                ny = -ny;
            }
            // The strip reaches a little past both ends to close the gaps at convex corners.
            const float ex = dx / length * width * 0.5f, ey = dy / length * width * 0.5f;
            const int base = static_cast<int>(outVertices.size());
            SDL_Vertex innerA = vertices[edge.from], innerB = vertices[edge.to];
            SDL_Vertex outerA = innerA, outerB = innerB;
            outerA.position = {a.x + nx * width - ex, a.y + ny * width - ey};
            outerB.position = {b.x + nx * width + ex, b.y + ny * width + ey};
            outerA.color.a = 0;
            outerB.color.a = 0;
            outVertices.insert(outVertices.end(), {innerA, innerB, outerB, outerA});
            outIndices.insert(outIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        i = j;
    }
}

}  // namespace engine
