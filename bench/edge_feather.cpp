// Soft edges for a frame's flat shapes: AppendEdgeFeather over meshes like the game's —
// a 48-segment circle (a coin, a switch), a 200-vertex ground polygon fan, and a burst of
// 400 confetti quads in one mesh. The renderer feathers every flat mesh it draws, so a
// whole frame of them (about 60 meshes) should cost well under a millisecond (goal:
// BM_FrameOfShapes below 1 ms).

#include "engine/render/EdgeFeather.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

SDL_Vertex At(float x, float y)
{
    return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{120, 180, 90, 255}, SDL_FPoint{0.0f, 0.0f}};
}

// A fan of `segments` triangles round a centre, corners shared.
Mesh Fan(int segments, float radius)
{
    Mesh mesh;
    mesh.vertices.push_back(At(300, 300));
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back(At(300 + radius * std::cos(a), 300 + radius * std::sin(a)));
    }
    for (int i = 0; i < segments; ++i) mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % segments});
    return mesh;
}

// Separate quads, two triangles each.
Mesh Quads(int count)
{
    Mesh mesh;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 40) * 13.0f, y = static_cast<float>(i / 40) * 17.0f;
        const int base = static_cast<int>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), {At(x, y), At(x + 4, y + 1), At(x + 3, y + 5), At(x - 1, y + 4)});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

void Feather(benchmark::State& state, const std::vector<Mesh>& meshes)
{
    std::vector<SDL_Vertex> rim;
    std::vector<int> rimIndices;
    for (auto _ : state) {
        for (const Mesh& mesh : meshes) {
            rim.clear();
            rimIndices.clear();
            engine::AppendEdgeFeather(mesh.vertices, mesh.indices, 1.0f, rim, rimIndices);
            benchmark::DoNotOptimize(rimIndices.data());
        }
    }
}

void BM_Circle(benchmark::State& state)
{
    Feather(state, {Fan(48, 40)});
}

void BM_Confetti(benchmark::State& state)
{
    Feather(state, {Quads(400)});
}

// About what the game draws in a busy frame: 50 small shapes, 8 ground polygons, the confetti.
void BM_FrameOfShapes(benchmark::State& state)
{
    std::vector<Mesh> frame(50, Fan(24, 20));
    for (int i = 0; i < 8; ++i) frame.push_back(Fan(200, 250));
    frame.push_back(Quads(400));
    Feather(state, frame);
}

BENCHMARK(BM_Circle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Confetti)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfShapes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
