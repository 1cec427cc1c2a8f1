#pragma once
// SdlDrawBackend: paints a DrawList with an SDL renderer (the window's). Pictures and
// text textures are cached for the renderer's lifetime.
// Opaque meshes whose colours vary (gradients) are costly to fill pixel by pixel: one
// that comes back unchanged in the next frame is painted once into a texture of its
// bounding box and copied from there while it keeps coming back.

#include "engine/render/DrawBackend.h"
#include "engine/render/TextCache.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class SdlDrawBackend : public DrawBackend {
public:
    // Paints with `renderer` (not owned; it must outlive the back end), text in `fontFile`.
    SdlDrawBackend(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~SdlDrawBackend() override;
    SdlDrawBackend(const SdlDrawBackend&) = delete;
    SdlDrawBackend& operator=(const SdlDrawBackend&) = delete;

    void Execute(const DrawList& list, const Viewport& viewport) override;
    void Paint(const DrawCommand& command, const Viewport& viewport) override;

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
