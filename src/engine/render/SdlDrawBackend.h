#pragma once
// SdlDrawBackend: paints a DrawList with an SDL renderer (window or software surface).
// Logical pixels (origin bottom left) are scaled into `viewport` (letterboxed, origin
// top left); pictures and text textures are cached for the renderer's lifetime.
// Opaque meshes whose colours vary (gradients) are costly to fill pixel by pixel: one
// that comes back unchanged in the next frame is painted once into a texture of its
// bounding box and copied from there while it keeps coming back.

#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace engine {

struct Viewport {
    float x = 0.0f, y = 0.0f;  // top left corner in output pixels
    float scale = 1.0f;  // output pixels per logical pixel
    Vector2 logicalSize{540.0f, 960.0f};
};

class SdlDrawBackend {
public:
    // Paints with `renderer` (not owned; it must outlive the back end), text in `fontFile`.
    SdlDrawBackend(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~SdlDrawBackend();
    SdlDrawBackend(const SdlDrawBackend&) = delete;
    SdlDrawBackend& operator=(const SdlDrawBackend&) = delete;

    // Clears the output (black bars, the list's clear colour inside the viewport) and
    // paints every command in order.
    void Execute(const DrawList& list, const Viewport& viewport);
    // Paints one command (used for overlays on top of a frame).
    void Paint(const DrawCommand& command, const Viewport& viewport);

private:
    SDL_Texture* Picture(const std::filesystem::path& file);
    void PaintTriangles(const DrawCommand& command, const Viewport& viewport);
    void PaintText(const TextDraw& text, const Viewport& viewport);

    // A gradient mesh as painted (output pixels), and its texture once it has one.
    struct CachedMesh {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        SDL_Texture* texture = nullptr;
        SDL_Rect area{};  // the texture's place on the output (inside `clip`)
        SDL_Rect clip{};  // the clip rectangle it was made under, and is used under
        std::uint64_t lastFrame = 0;
    };
    // Paints the mesh in _vertices from its cached texture; false when it has none yet.
    bool PaintCached(const std::vector<int>& indices);
    // Paints the mesh in _vertices into a texture for `mesh` (none if it cannot be made).
    void RenderToTexture(const std::vector<int>& indices, CachedMesh& mesh);
    void DropUnusedMeshes();

    SDL_Renderer* _renderer;
    TextCache _text;
    std::map<std::filesystem::path, SDL_Texture*> _pictures;
    std::vector<SDL_Vertex> _vertices;
    std::vector<SDL_Vertex> _rimVertices;
    std::vector<int> _rimIndices;
    std::vector<CachedMesh> _meshes;
    std::uint64_t _frame = 0;
};

}  // namespace engine
