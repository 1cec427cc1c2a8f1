#include "engine/render/SdlDrawBackend.h"

#include "engine/core/Log.h"
#include "engine/render/EdgeFeather.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Uint8 Channel(float value)
{
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

constexpr float kRimWidth = 1.0f;  // output pixels

SDL_FPoint ToOutput(Vector2 logical, const Viewport& viewport)
{
    return {viewport.x + logical.x * viewport.scale,
            viewport.y + (viewport.logicalSize.y - logical.y) * viewport.scale};
}

}  // namespace

SdlDrawBackend::SdlDrawBackend(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : _renderer(renderer), _text(renderer, std::move(fontFile))
{}

SdlDrawBackend::~SdlDrawBackend()
{
    for (auto& [file, texture] : _pictures) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* SdlDrawBackend::Picture(const std::filesystem::path& file)
{
    const auto it = _pictures.find(file);
    if (it != _pictures.end()) return it->second;
    SDL_Texture* texture = IMG_LoadTexture(_renderer, file.string().c_str());
    if (texture == nullptr) {
        Log::Warning("cannot draw the picture '{}': {}", file.string(), IMG_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    _pictures[file] = texture;
    return texture;
}

void SdlDrawBackend::Execute(const DrawList& list, const Viewport& viewport)
{
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const Color clear = list.ClearColor();
    SDL_SetRenderDrawColor(_renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    const SDL_Rect area{static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
                        static_cast<int>(std::lround(viewport.logicalSize.x * viewport.scale)),
                        static_cast<int>(std::lround(viewport.logicalSize.y * viewport.scale))};
    SDL_RenderFillRect(_renderer, &area);
    SDL_RenderSetClipRect(_renderer, &area);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& command : list.Commands()) Paint(command, viewport);
}

void SdlDrawBackend::Paint(const DrawCommand& command, const Viewport& viewport)
{
    if (command.kind == DrawKind::Triangles) {
        PaintTriangles(command, viewport);
    } else {
        PaintText(command.text, viewport);
    }
}

void SdlDrawBackend::PaintTriangles(const DrawCommand& command, const Viewport& viewport)
{
    SDL_Texture* texture = command.image.empty() ? nullptr : Picture(command.image);
    if (!command.image.empty() && texture == nullptr) return;
    _vertices.clear();
    _vertices.reserve(command.mesh.vertices.size());
    bool opaque = texture == nullptr;
    for (const MeshVertex& v : command.mesh.vertices) {
        opaque = opaque && v.color.a >= 1.0f;
        SDL_Vertex out;
        out.position = ToOutput(v.position, viewport);
        out.color = SDL_Color{Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        out.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
        _vertices.push_back(out);
    }
    // Opaque flat colour needs no blending (much cheaper for the software renderer).
    SDL_SetRenderDrawBlendMode(_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       command.mesh.indices.data(), static_cast<int>(command.mesh.indices.size()));
    if (texture != nullptr) return;
    // Flat shapes get a one-pixel fading rim, which smooths their stair-stepped borders.
    _rimVertices.clear();
    _rimIndices.clear();
    AppendEdgeFeather(_vertices, command.mesh.indices, kRimWidth, _rimVertices, _rimIndices);
    if (_rimIndices.empty()) return;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, nullptr, _rimVertices.data(), static_cast<int>(_rimVertices.size()),
                       _rimIndices.data(), static_cast<int>(_rimIndices.size()));
}

void SdlDrawBackend::PaintText(const TextDraw& text, const Viewport& viewport)
{
    const int pixelSize = static_cast<int>(std::lround(text.pixelSize * viewport.scale));
    const int wrap = static_cast<int>(std::lround(text.wrapWidth * viewport.scale));
    const TextCache::Entry* entry = _text.Get(text.text, pixelSize, wrap, text.lineAlignment);
    if (entry == nullptr) return;
    SDL_SetTextureColorMod(entry->texture, Channel(text.color.r), Channel(text.color.g), Channel(text.color.b));
    SDL_SetTextureAlphaMod(entry->texture, Channel(text.color.a));
    const SDL_FPoint anchor = ToOutput(text.position, viewport);
    const SDL_FPoint pivot{text.pivot.x * static_cast<float>(entry->width),
                           (1.0f - text.pivot.y) * static_cast<float>(entry->height)};
    const SDL_FRect target{anchor.x - pivot.x, anchor.y - pivot.y, static_cast<float>(entry->width),
                           static_cast<float>(entry->height)};
    if (std::fabs(text.rotationDegrees) < 0.01f || std::fabs(text.rotationDegrees - 360.0f) < 0.01f) {
        SDL_RenderCopyF(_renderer, entry->texture, nullptr, &target);
    } else {
        SDL_RenderCopyExF(_renderer, entry->texture, nullptr, &target, -text.rotationDegrees, &pivot, SDL_FLIP_NONE);
    }
}

}  // namespace engine
