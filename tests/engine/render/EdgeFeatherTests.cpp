#include "engine/render/EdgeFeather.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AppendEdgeFeather;

SDL_Vertex At(float x, float y)
{
    return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{200, 100, 50, 255}, SDL_FPoint{0.0f, 0.0f}};
}

struct FeatherCase {
    const char* name;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int outlineEdges;
};

// A 10 px square as two triangles, drawn with shared corners or with a copy of each corner,
// and two squares side by side whose common side is inside the shape.
std::vector<FeatherCase> Cases()
{
    return {
        {"shared corners", {At(0, 0), At(10, 0), At(10, 10), At(0, 10)}, {0, 1, 2, 0, 2, 3}, 4},
        {"separate corners", {At(0, 0), At(10, 0), At(10, 10), At(0, 0), At(10, 10), At(0, 10)}, {0, 1, 2, 3, 4, 5}, 4},
        {"two squares side by side",
         {At(0, 0), At(10, 0), At(10, 10), At(0, 10), At(20, 0), At(20, 10)},
         {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2},
         6},
        {"bad indices and a degenerate triangle", {At(0, 0), At(10, 0)}, {0, 1, 7, 0, 0, 1}, 0},
    };
}

TEST(EdgeFeather, OnlyTheOutlineGetsAFadingStripOutsideTheShape)
{
    for (const FeatherCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::vector<SDL_Vertex> rim;
        std::vector<int> rimIndices;
        AppendEdgeFeather(c.vertices, c.indices, 1.0f, rim, rimIndices);
        ASSERT_EQ(rim.size(), static_cast<std::size_t>(c.outlineEdges * 4));
        ASSERT_EQ(rimIndices.size(), static_cast<std::size_t>(c.outlineEdges * 6));
        for (std::size_t i = 0; i < rim.size(); ++i) {
            const SDL_Vertex& v = rim[i];
            const bool outer = i % 4 >= 2;
            EXPECT_EQ(v.color.a, outer ? 0 : 255);
            EXPECT_EQ(v.color.r, 200);
            if (!outer) continue;
            // Outer points lie outside the shapes' box, about one pixel away.
            const float maxX = c.outlineEdges == 6 ? 20.0f : 10.0f;
            const bool outside =
                v.position.x < -0.4f || v.position.x > maxX + 0.4f || v.position.y < -0.4f || v.position.y > 10.4f;
            EXPECT_TRUE(outside) << v.position.x << "," << v.position.y;
            EXPECT_GT(v.position.x, -1.6f);
            EXPECT_LT(v.position.y, 11.6f);
        }
    }
}

}  // namespace
