#include "engine/render/SoftwareDrawBackend.h"

#include "engine/core/Log.h"
#include "engine/render/EdgeFeather.h"

#include <SDL2/SDL_image.h>

#include <cmath>

namespace engine {

namespace {

constexpr float kRimWidth = 1.0f;  // output pixels

bool SameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// An output coordinate on the pixel grid: cut towards zero, and kept far from overflowing.
int ToPixel(float value)
{
    return static_cast<int>(std::clamp(value, -1.0e7f, 1.0e7f));
}

RasterImage ImageOf(const SDL_Surface* surface)
{
    return {static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

// Two triangles in a row that share two corners and make an upright rectangle: its top
// left corner `a` and bottom right corner `b` (vertex indices). False when they do not.
bool FindRectangle(const std::vector<SDL_Vertex>& v, const int prev[3], const int k[3], int& a, int& b)
{
    int shared = 0;
    for (int j = 0; j < 3; ++j) {
        if (prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2]) ++shared;
    }
    if (shared != 2) return false;
    auto at = [&](int i) { return v[static_cast<std::size_t>(i)].position; };
    const SDL_FPoint p0 = at(k[0]), p1 = at(k[1]), p2 = at(k[2]);
    if (p0.x <= p1.x && p0.y <= p1.y) {
        a = (p0.x <= p2.x && p0.y <= p2.y) ? k[0] : k[2];
    } else {
        a = (p1.x <= p2.x && p1.y <= p2.y) ? k[1] : k[2];
    }
    if (p0.x >= p1.x && p0.y >= p1.y) {
        b = (p0.x >= p2.x && p0.y >= p2.y) ? k[0] : k[2];
    } else {
        b = (p1.x >= p2.x && p1.y >= p2.y) ? k[1] : k[2];
    }
    const int c = (k[0] != a && k[0] != b) ? k[0] : (k[1] != a && k[1] != b) ? k[1] : k[2];
    const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
    const SDL_FPoint pa = at(a), pb = at(b);
    auto cornerOk = [&](SDL_FPoint pc) { return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x); };
    if (!cornerOk(at(c)) || !cornerOk(at(c2))) return false;
    const SDL_Color col = v[static_cast<std::size_t>(a)].color;
    return SameColor(col, v[static_cast<std::size_t>(b)].color) &&
           SameColor(col, v[static_cast<std::size_t>(c)].color) &&
           SameColor(col, v[static_cast<std::size_t>(c2)].color);
}

}  // namespace

SoftwareDrawBackend::SoftwareDrawBackend(SDL_Surface* surface, std::filesystem::path fontFile)
    : _raster(static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4),
      _text(nullptr, std::move(fontFile))
{}

SoftwareDrawBackend::~SoftwareDrawBackend()
{
    for (auto& [file, surface] : _pictures) {
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
}

const RasterImage* SoftwareDrawBackend::Picture(const std::filesystem::path& file)
{
    if (const auto it = _images.find(file); it != _images.end()) return &it->second;
    if (_pictures.count(file) != 0) return nullptr;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    SDL_Surface* surface = loaded == nullptr ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (loaded != nullptr) SDL_FreeSurface(loaded);
    _pictures[file] = surface;
    if (surface == nullptr) {
        Log::Warning("cannot draw the picture '{}': {}", file.string(), IMG_GetError());
        return nullptr;
    }
    return &(_images[file] = ImageOf(surface));
}

void SoftwareDrawBackend::Execute(const DrawList& list, const Viewport& viewport)
{
    _raster.SetClip(nullptr);
    const Color clear = list.ClearColor();
    const SDL_Rect area = viewport.Area();
    // Black bars round the viewport (none when it fills the surface).
    const SDL_Rect whole = _raster.Clip();
    SDL_Rect covered{};
    if (!SDL_IntersectRect(&area, &whole, &covered) || !SDL_RectEquals(&covered, &whole)) {
        _raster.Clear(SDL_Color{0, 0, 0, 255});
    }
    _raster.FillRect(area, SDL_Color{ColorChannel(clear.r), ColorChannel(clear.g), ColorChannel(clear.b), 255}, false);
    _raster.SetClip(&area);
    for (const DrawCommand& command : list.Commands()) Paint(command, viewport);
}

void SoftwareDrawBackend::Paint(const DrawCommand& command, const Viewport& viewport)
{
    if (command.kind == DrawKind::Triangles) {
        PaintTriangles(command, viewport);
    } else {
        PaintText(command.text, viewport);
    }
}

void SoftwareDrawBackend::PaintTriangles(const DrawCommand& command, const Viewport& viewport)
{
    const RasterImage* image = command.image.empty() ? nullptr : Picture(command.image);
    if (!command.image.empty() && image == nullptr) return;
    _vertices.clear();
    _vertices.reserve(command.mesh.vertices.size());
    bool opaque = image == nullptr;
    bool invisible = true;
    for (const MeshVertex& v : command.mesh.vertices) {
        opaque = opaque && v.color.a >= 1.0f;
        SDL_Vertex out;
        out.position = viewport.ToOutput(v.position);
        out.color = SDL_Color{ColorChannel(v.color.r), ColorChannel(v.color.g), ColorChannel(v.color.b),
                              ColorChannel(v.color.a)};
        out.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
        invisible = invisible && out.color.a == 0;
        _vertices.push_back(out);
    }
    // Blended at alpha 0 everywhere, it would leave every pixel as it is.
    if (invisible) return;
    Geometry(image, _vertices, command.mesh.indices, !opaque);
    if (image != nullptr) return;
    // Flat shapes get a one-pixel fading rim, which smooths their stair-stepped borders.
    _rimVertices.clear();
    _rimIndices.clear();
    AppendEdgeFeather(_vertices, command.mesh.indices, kRimWidth, _rimVertices, _rimIndices);
    // A rim's quads fade from the shape's alpha to 0, so none is one colour (or all of it
    // is transparent and leaves every pixel as it is): no rectangles to look for.
    for (std::size_t i = 0; i + 2 < _rimIndices.size(); i += 3) Triangle(nullptr, _rimVertices, &_rimIndices[i], true);
}

void SoftwareDrawBackend::Geometry(const RasterImage* image, const std::vector<SDL_Vertex>& vertices,
                                   const std::vector<int>& indices, bool blend)
{
    const int count = static_cast<int>(vertices.size());
    int prev[3] = {-1, -1, -1};
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (k[0] < 0 || k[0] >= count || k[1] < 0 || k[1] >= count || k[2] < 0 || k[2] >= count) continue;
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        int a = 0, b = 0;
        if (FindRectangle(vertices, prev, k, a, b)) {
            Rectangle(image, vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)]);
            prev[0] = -1;
            continue;
        }
        Triangle(image, vertices, prev, blend);
        std::copy(k, k + 3, prev);
    }
    if (prev[0] != -1) Triangle(image, vertices, prev, blend);
}

void SoftwareDrawBackend::Triangle(const RasterImage* image, const std::vector<SDL_Vertex>& vertices,
                                   const int corner[3], bool blend)
{
    SDL_Point points[3];
    SDL_Color colors[3];
    SDL_Point texels[3];
    for (int i = 0; i < 3; ++i) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(corner[i])];
        points[i] = {ToPixel(v.position.x), ToPixel(v.position.y)};
        colors[i] = v.color;
        if (image != nullptr) {
            texels[i] = {ToPixel(v.tex_coord.x * static_cast<float>(image->width)),
                         ToPixel(v.tex_coord.y * static_cast<float>(image->height))};
        }
    }
    if (image != nullptr) {
        _raster.TextureTriangle(*image, texels, points, colors);
    } else {
        _raster.FillTriangle(points, colors, blend);
    }
}

void SoftwareDrawBackend::Rectangle(const RasterImage* image, const SDL_Vertex& a, const SDL_Vertex& b)
{
    const float x = a.position.x, y = a.position.y, w = b.position.x - x, h = b.position.y - y;
    if (image != nullptr) {
        const float texW = static_cast<float>(image->width), texH = static_cast<float>(image->height);
        SDL_Rect source{static_cast<int>(a.tex_coord.x * texW), static_cast<int>(a.tex_coord.y * texH), 0, 0};
        source.w = static_cast<int>(b.tex_coord.x * texW - static_cast<float>(source.x));
        source.h = static_cast<int>(b.tex_coord.y * texH - static_cast<float>(source.y));
        if (source.w > 0 && source.h > 0) {
            _raster.Blit(*image, source, SDL_Rect{ToPixel(x), ToPixel(y), ToPixel(w), ToPixel(h)}, a.color);
            return;
        }
        if (source.w != 0 && source.h != 0) return;  // a mirrored picture: not drawn
    }
    if (w == 0.0f || h == 0.0f) return;
    _raster.FillRect(SDL_Rect{ToPixel(x), ToPixel(y), std::max(ToPixel(w), 1), std::max(ToPixel(h), 1)}, a.color, true);
}

void SoftwareDrawBackend::PaintText(const TextDraw& text, const Viewport& viewport)
{
    const int pixelSize = static_cast<int>(std::lround(text.pixelSize * viewport.scale));
    const int wrap = static_cast<int>(std::lround(text.wrapWidth * viewport.scale));
    const TextCache::Entry* entry = _text.Get(text.text, pixelSize, wrap, text.lineAlignment);
    if (entry == nullptr || entry->surface == nullptr) return;
    const RasterImage image = ImageOf(entry->surface);
    const SDL_Color color{ColorChannel(text.color.r), ColorChannel(text.color.g), ColorChannel(text.color.b),
                          ColorChannel(text.color.a)};
    const SDL_FPoint anchor = viewport.ToOutput(text.position);
    const float width = static_cast<float>(entry->width), height = static_cast<float>(entry->height);
    const SDL_FPoint pivot{text.pivot.x * width, (1.0f - text.pivot.y) * height};
    const float left = anchor.x - pivot.x, top = anchor.y - pivot.y;
    if (std::fabs(text.rotationDegrees) < 0.01f || std::fabs(text.rotationDegrees - 360.0f) < 0.01f) {
        _raster.Blit(image, SDL_Rect{0, 0, entry->width, entry->height},
                     SDL_Rect{ToPixel(left), ToPixel(top), entry->width, entry->height}, color);
        return;
    }
    // Turned about the pivot (counter-clockwise on the screen), as two textured triangles.
    const float radians = text.rotationDegrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    auto corner = [&](float dx, float dy) {
        const float ox = dx - pivot.x, oy = dy - pivot.y;
        return SDL_Point{ToPixel(anchor.x + ox * c + oy * s), ToPixel(anchor.y - ox * s + oy * c)};
    };
    const SDL_Point points[4] = {corner(0, 0), corner(width, 0), corner(width, height), corner(0, height)};
    const SDL_Point texels[4] = {{0, 0}, {entry->width, 0}, {entry->width, entry->height}, {0, entry->height}};
    const SDL_Color colors[3] = {color, color, color};
    const SDL_Point first[3] = {points[0], points[1], points[2]}, firstTexels[3] = {texels[0], texels[1], texels[2]};
    const SDL_Point second[3] = {points[0], points[2], points[3]}, secondTexels[3] = {texels[0], texels[2], texels[3]};
    _raster.TextureTriangle(image, firstTexels, first, colors);
    _raster.TextureTriangle(image, secondTexels, second, colors);
}

}  // namespace engine
