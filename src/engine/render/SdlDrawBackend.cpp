/*
 * Paints a DrawList through an SDL renderer. Execute clears the output, fills the logical screen's
 * area, clips to it and paints the commands in list order. Pictures and textures of unchanging
 * gradient meshes are kept between frames. PaintTriangles converts each mesh into the shared
 * _vertices, which PaintCached and RenderToTexture then read, so those two depend on it having run
 * first.
 */
#include "engine/render/SdlDrawBackend.h"

#include "engine/core/Log.h"
#include "engine/render/EdgeFeather.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

Uint8 Channel(float value)
{
    return ColorChannel(value);
}

constexpr float kRimWidth = 1.0f;  // output pixels

SDL_FPoint ToOutput(Vector2 logical, const Viewport& viewport)
{
    return viewport.ToOutput(logical);
}

// Meshes kept (with or without a texture) at most; beyond that new ones are painted directly.
constexpr std::size_t kMaxCachedMeshes = 16;
// The largest texture made for one mesh, in pixels.
constexpr long kMaxCachedPixels = 4096L * 4096L;

bool SameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Compares exactly, so a mesh that moves by a fraction of a pixel counts as new. Texture
// coordinates are left out because only untextured meshes are cached.
bool SameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
            !SameColor(a[i].color, b[i].color)) {
            return false;
        }
    }
    return true;
}

}  // namespace

SdlDrawBackend::SdlDrawBackend(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : _renderer(renderer), _text(renderer, std::move(fontFile))
{}

// The SDL renderer must still exist here: destroying it frees its textures, and they would then be
// freed twice.
SdlDrawBackend::~SdlDrawBackend()
{
    for (auto& [file, texture] : _pictures) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    for (CachedMesh& mesh : _meshes) {
        if (mesh.texture != nullptr) SDL_DestroyTexture(mesh.texture);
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
    // A failed load is stored as null too, so a missing file is tried and logged once, not every
    // frame. The map owns the texture; callers only borrow it.
    _pictures[file] = texture;
    return texture;
}

void SdlDrawBackend::Execute(const DrawList& list, const Viewport& viewport)
{
    // The clip left by the previous frame would cut the fill below if the area has since moved or
    // grown.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const Color clear = list.ClearColor();
    SDL_SetRenderDrawColor(_renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    const SDL_Rect area = viewport.Area();
    SDL_RenderFillRect(_renderer, &area);
    // Keeps drawing off the letterbox bars. PaintCached and RenderToTexture read this rectangle
    // back from the renderer.
    SDL_RenderSetClipRect(_renderer, &area);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Must advance before painting, since cached meshes are stamped and compared with this number.
    ++_frame;
    for (const DrawCommand& command : list.Commands()) Paint(command, viewport);
    DropUnusedMeshes();
}

void SdlDrawBackend::DropUnusedMeshes()
{
    std::erase_if(_meshes, [this](CachedMesh& mesh) {
        // At frame 10, meshes last painted in frame 10 or 9 stay and one from frame 8 goes.
        if (mesh.lastFrame + 1 >= _frame) return false;
        if (mesh.texture != nullptr) SDL_DestroyTexture(mesh.texture);
        return true;
    });
}

// Returns true when the mesh was copied from its texture; on false the caller must paint it. A
// mesh first seen in frame 7 is only remembered, rendered to a texture and copied in frame 8, and
// just copied in frame 9. One that changes every frame never costs a texture.
bool SdlDrawBackend::PaintCached(const std::vector<int>& indices)
{
    auto same = [&](const CachedMesh& mesh) {
        return mesh.indices == indices && SameVertices(mesh.vertices, _vertices);
    };
    auto it = std::find_if(_meshes.begin(), _meshes.end(), same);
    if (it == _meshes.end()) {
        // Seen for the first time: remembered, painted directly.
        if (_meshes.size() < kMaxCachedMeshes) {
            // With the cache full the mesh is not remembered, and gets another chance once unused
            // entries are dropped.
            CachedMesh& seen = _meshes.emplace_back();
            seen.vertices = _vertices;
            seen.indices = indices;
            seen.lastFrame = _frame;
        }
        return false;
    }
    CachedMesh& mesh = *it;
    if (mesh.lastFrame == _frame) return false;  // twice in one frame: painted directly
    // If this fails the texture stays null, the mesh is painted directly, and the next frame tries
    // again.
    if (mesh.texture == nullptr && mesh.lastFrame + 1 == _frame) RenderToTexture(indices, mesh);
    mesh.lastFrame = _frame;
    if (mesh.texture == nullptr) return false;
    SDL_Rect clip;
    SDL_RenderGetClipRect(_renderer, &clip);
    // The texture holds only what the clip let through when it was made, so under another clip
    // parts could be missing.
    if (!SDL_RectEquals(&clip, &mesh.clip)) return false;
    SDL_RenderCopy(_renderer, mesh.texture, nullptr, &mesh.area);
    return true;
}

// Every early return leaves mesh.texture null, which PaintCached takes as "paint directly".
void SdlDrawBackend::RenderToTexture(const std::vector<int>& indices, CachedMesh& mesh)
{
    // The texture is the part of the output that the clip rectangle lets the mesh reach:
    // moved there by whole pixels and clipped at the same edges, the mesh fills the same
    // pixels with the same colours as it does on the output.
    SDL_Rect clip;
    SDL_RenderGetClipRect(_renderer, &clip);
    // SDL also reports an empty rectangle when clipping is off.
    if (SDL_RectEmpty(&clip) || static_cast<long>(clip.w) * clip.h > kMaxCachedPixels) return;
    float minX = _vertices[0].position.x, maxX = minX, minY = _vertices[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : _vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // Keeps the casts to int below in range; written as a negation so that NaN bounds are rejected
    // as well.
    if (!(minX > -1e6f && maxX < 1e6f && minY > -1e6f && maxY < 1e6f)) return;
    const int left = static_cast<int>(std::floor(minX)), top = static_cast<int>(std::floor(minY));
    // For x from 10.3 to 20.6, left is 10 and the width is 21 - 10 + 1 = 12, covering columns 10
    // to 21.
    const SDL_Rect bounds{left, top, static_cast<int>(std::ceil(maxX)) - left + 1,
                          static_cast<int>(std::ceil(maxY)) - top + 1};
    SDL_Rect area;
    if (!SDL_IntersectRect(&bounds, &clip, &area)) return;
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (texture == nullptr) return;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return;
    }
    // Works on a copy because PaintTriangles still needs _vertices in output positions for the
    // rim.
    std::vector<SDL_Vertex> moved = _vertices;
    for (SDL_Vertex& v : moved) {
        v.position.x -= static_cast<float>(area.x);
        v.position.y -= static_cast<float>(area.y);
    }
    // Untextured geometry uses this blend mode too, so the opaque mesh overwrites the transparent
    // background.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_RenderGeometry(_renderer, nullptr, moved.data(), static_cast<int>(moved.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // Covered everywhere, it is copied as it is; else the texels it misses (transparent)
    // leave the output as it is.
    std::vector<Uint32> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    // Reads the current render target, so it must come before the previous target is restored. If
    // it fails, the texture is blended, which is right with or without gaps.
    const bool read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                           area.w * static_cast<int>(sizeof(Uint32))) == 0;
    SDL_SetRenderTarget(_renderer, previous);
    // The top byte of an ARGB8888 pixel is its alpha; a single texel below 255 makes the texture
    // blended.
    const bool opaque = read && std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 0xFFu; });
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    mesh.texture = texture;
    mesh.area = area;
    mesh.clip = clip;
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
    // A picture that cannot be loaded draws nothing, rather than a flat shape in the vertex
    // colours.
    if (!command.image.empty() && texture == nullptr) return;
    _vertices.clear();
    _vertices.reserve(command.mesh.vertices.size());
    // A textured mesh is never treated as opaque, as its picture may have transparent pixels.
    bool opaque = texture == nullptr;
    // Stays true for a mesh without vertices, which therefore also stops at the check below.
    bool invisible = true;
    for (const MeshVertex& v : command.mesh.vertices) {
        opaque = opaque && v.color.a >= 1.0f;
        SDL_Vertex out;
        out.position = ToOutput(v.position, viewport);
        out.color = SDL_Color{Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        out.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
        invisible = invisible && out.color.a == 0;
        _vertices.push_back(out);
    }
    // Blended at alpha 0 everywhere, it would leave every pixel as it is.
    if (invisible) return;
    bool cached = false;
    if (texture == nullptr && opaque && _vertices.size() >= 3) {
        const bool gradient = std::any_of(_vertices.begin(), _vertices.end(),
                                          [&](const SDL_Vertex& v) { return !SameColor(v.color, _vertices[0].color); });
        // Single-colour meshes bypass the cache and are painted directly.
        cached = gradient && PaintCached(command.mesh.indices);
    }
    if (!cached) {
        // Opaque flat colour needs no blending (much cheaper for the software renderer).
        SDL_SetRenderDrawBlendMode(_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           command.mesh.indices.data(), static_cast<int>(command.mesh.indices.size()));
    }
    // The rim is not part of a cached texture, so it is added after a cached copy as well.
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
    // Text is requested at its output size, not stretched afterwards: size 24 at scale 1.5 asks
    // for 36.
    const int pixelSize = static_cast<int>(std::lround(text.pixelSize * viewport.scale));
    const int wrap = static_cast<int>(std::lround(text.wrapWidth * viewport.scale));
    const TextCache::Entry* entry = _text.Get(text.text, pixelSize, wrap, text.lineAlignment);
    if (entry == nullptr) return;
    // Colour is not part of the cache request, so it is set on the entry's texture before each
    // copy.
    SDL_SetTextureColorMod(entry->texture, Channel(text.color.r), Channel(text.color.g), Channel(text.color.b));
    SDL_SetTextureAlphaMod(entry->texture, Channel(text.color.a));
    const SDL_FPoint anchor = ToOutput(text.position, viewport);
    // The pivot counts from the bottom and SDL from the top: pivot.y 0.25 with height 40 gives 30
    // pixels down.
    const SDL_FPoint pivot{text.pivot.x * static_cast<float>(entry->width),
                           (1.0f - text.pivot.y) * static_cast<float>(entry->height)};
    const SDL_FRect target{anchor.x - pivot.x, anchor.y - pivot.y, static_cast<float>(entry->width),
                           static_cast<float>(entry->height)};
    if (std::fabs(text.rotationDegrees) < 0.01f || std::fabs(text.rotationDegrees - 360.0f) < 0.01f) {
        SDL_RenderCopyF(_renderer, entry->texture, nullptr, &target);
    } else {
        // SDL turns clockwise for positive angles, so the sign is flipped to turn
        // counter-clockwise. The pivot is relative to the target and lands on the anchor, which
        // stays fixed.
        SDL_RenderCopyExF(_renderer, entry->texture, nullptr, &target, -text.rotationDegrees, &pivot, SDL_FLIP_NONE);
    }
}

}  // namespace engine
