#pragma once
// EdgeFeather: soft edges for flat-coloured triangles. Every outline edge of a mesh (an edge
// no other triangle of the mesh shares) gets a thin strip outside it that fades from the
// edge's colour to transparent, so shapes drawn by a renderer without multisampling have
// smooth instead of stair-stepped borders. Works in output pixels.

#include <SDL2/SDL.h>

#include <vector>

namespace engine {

// Appends to `outVertices`/`outIndices` the fading strips round the outline of the
// triangles (`vertices`, three `indices` a triangle), `width` pixels wide. Edges are matched
// by position, so meshes whose triangles do not share vertices are handled too.
void AppendEdgeFeather(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, float width,
                       std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace engine
