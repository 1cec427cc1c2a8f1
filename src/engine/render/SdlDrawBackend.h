#pragma once
// SdlDrawBackend: paints a DrawList with an SDL renderer (window or software surface).
// Logical pixels (origin bottom left) are scaled into `viewport` (letterboxed, origin
// top left); pictures and text textures are cached for the renderer's lifetime.

#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"

#include <SDL2/SDL.h>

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

    SDL_Renderer* _renderer;
    TextCache _text;
    std::map<std::filesystem::path, SDL_Texture*> _pictures;
    std::vector<SDL_Vertex> _vertices;
    std::vector<SDL_Vertex> _rimVertices;
    std::vector<int> _rimIndices;
};

}  // namespace engine
