// The offscreen rasteriser: shared edges, clipping, blending, gradients and pictures on
// small targets, and whole draw lists painted pixel for pixel as SDL's software renderer
// paints them (the picture screenshots always had).

#include "engine/render/DrawList.h"
#include "engine/render/RenderHost.h"
#include "engine/render/SdlDrawBackend.h"
#include "engine/render/SoftwareDrawBackend.h"
#include "engine/render/SoftwareRasterizer.h"
#include "support/ScratchDirectory.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

// A small ARGB target, cleared to `background`.
struct Target {
    int w, h;
    std::vector<std::uint32_t> pixels;
    SoftwareRasterizer raster;
    Target(int width, int height, std::uint32_t background = kBlack)
        : w(width),
          h(height),
          pixels(static_cast<std::size_t>(width * height), background),
          raster(pixels.data(), width, height, width)
    {}
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
};

int Channel(std::uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

// True when the pixel centre (x + 0.5, y + 0.5) lies strictly inside the convex polygon.
bool StrictlyInside(const std::vector<SDL_Point>& polygon, int x, int y)
{
    const double px = x + 0.5, py = y + 0.5;
    int sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const double cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        if (cross == 0.0) return false;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

struct ShapeCase {
    const char* name;
    std::vector<SDL_Point> outline;  // convex, in order
    std::vector<SDL_Point> points;  // the triangles' corners
    std::vector<int> triangles;  // three indices each
};

// Convex shapes cut into triangles in several ways, both windings.
std::vector<ShapeCase> ShapeCases()
{
    const std::vector<SDL_Point> square{{2, 2}, {30, 2}, {30, 30}, {2, 30}};
    const std::vector<SDL_Point> hexagon{{20, 1}, {35, 9}, {37, 27}, {20, 38}, {4, 28}, {3, 10}};
    std::vector<SDL_Point> hexagonFan = hexagon;
    hexagonFan.push_back({19, 21});
    return {
        {"square, one diagonal", square, square, {0, 1, 2, 0, 2, 3}},
        {"square, the other diagonal, turned the other way", square, square, {1, 0, 3, 1, 3, 2}},
        {"hexagon fan round an inner point",
         hexagon,
         hexagonFan,
         {6, 0, 1, 6, 1, 2, 6, 2, 3, 6, 3, 4, 6, 4, 5, 6, 5, 0}},
        {"hexagon fan from a corner", hexagon, hexagon, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}},
        {"slivers",
         {{0, 0}, {40, 0}, {40, 3}, {0, 3}},
         {{0, 0}, {40, 0}, {40, 3}, {0, 3}, {13, 0}, {27, 3}},
         {0, 4, 3, 4, 5, 3, 4, 1, 5, 1, 2, 5}},
    };
}

TEST(SoftwareRasterizer, TrianglesSharingEdgesPaintEveryPixelInsideExactlyOnce)
{
    for (const ShapeCase& c : ShapeCases()) {
        Target target(41, 41);
        for (std::size_t t = 0; t + 2 < c.triangles.size(); t += 3) {
            const SDL_Point corners[3] = {c.points[static_cast<std::size_t>(c.triangles[t])],
                                          c.points[static_cast<std::size_t>(c.triangles[t + 1])],
                                          c.points[static_cast<std::size_t>(c.triangles[t + 2])]};
            const SDL_Color colors[3] = {{255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}};
            target.raster.FillTriangle(corners, colors, true);
        }
        const std::uint32_t once = 0xFF000000u | 0x7F7F7Fu * 1;  // 255 * 128 >> 8 = 127 over black
        int painted = 0;
        for (int y = 0; y < target.h; ++y) {
            for (int x = 0; x < target.w; ++x) {
                const std::uint32_t p = target.At(x, y);
                if ((p & 0xFFFFFFu) == 0) {
                    EXPECT_FALSE(StrictlyInside(c.outline, x, y)) << c.name << ": a gap at " << x << "," << y;
                    continue;
                }
                ++painted;
                EXPECT_EQ(p & 0xFFFFFFu, once & 0xFFFFFFu) << c.name << ": painted twice at " << x << "," << y;
            }
        }
        EXPECT_GT(painted, 0) << c.name;
    }
    // An upright square has pixel centres only inside: exactly its area.
    Target square(20, 20);
    const SDL_Point a[3] = {{2, 3}, {12, 3}, {12, 13}}, b[3] = {{2, 3}, {12, 13}, {2, 13}};
    const SDL_Color white[3] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    square.raster.FillTriangle(a, white, false);
    square.raster.FillTriangle(b, white, false);
    int count = 0;
    for (std::uint32_t p : square.pixels) count += p == 0xFFFFFFFFu ? 1 : 0;
    EXPECT_EQ(count, 100);
    EXPECT_EQ(square.At(2, 3), 0xFFFFFFFFu);
    EXPECT_EQ(square.At(11, 12), 0xFFFFFFFFu);
    EXPECT_EQ(square.At(12, 12), kBlack);
    EXPECT_EQ(square.At(11, 13), kBlack);
}

TEST(SoftwareRasterizer, NothingIsPaintedOutsideTheClipRectangle)
{
    const SDL_Rect clip{5, 6, 10, 8};
    const SDL_Color red{255, 0, 0, 255};
    const SDL_Color reds[3] = {red, red, red};
    struct Painter {
        const char* name;
        void (*paint)(SoftwareRasterizer&, const SDL_Color*);
    };
    const Painter painters[] = {
        {"triangle",
         [](SoftwareRasterizer& r, const SDL_Color* c) {
             const SDL_Point corners[3] = {{-10, -10}, {60, -5}, {0, 60}};
             r.FillTriangle(corners, c, false);
         }},
        {"blended triangle",
         [](SoftwareRasterizer& r, const SDL_Color* c) {
             const SDL_Point corners[3] = {{-10, -10}, {60, -5}, {0, 60}};
             const SDL_Color half[3] = {{c->r, c->g, c->b, 128}, {c->r, c->g, c->b, 128}, {c->r, c->g, c->b, 128}};
             r.FillTriangle(corners, half, true);
         }},
        {"rectangle",
         [](SoftwareRasterizer& r, const SDL_Color* c) {
             r.FillRect({-3, -3, 40, 40}, *c, true);
         }},
        {"picture",
         [](SoftwareRasterizer& r, const SDL_Color*) {
             static const std::uint32_t texels[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
             r.Blit({texels, 2, 2, 2}, {0, 0, 2, 2}, {-4, -4, 40, 40}, {255, 255, 255, 255});
         }},
    };
    for (const Painter& painter : painters) {
        Target target(30, 30);
        target.raster.SetClip(&clip);
        painter.paint(target.raster, reds);
        for (int y = 0; y < target.h; ++y) {
            for (int x = 0; x < target.w; ++x) {
                const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                EXPECT_EQ(Channel(target.At(x, y), 16) != 0, inside) << painter.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(SoftwareRasterizer, BlendsAsSdlsBlendModeDoes)
{
    struct BlendCase {
        const char* name;
        bool rectangle;
        SDL_Color color;
        std::uint32_t under;
        std::uint32_t expected;
    };
    const BlendCase cases[] = {
        // triangles: (s * a >> 8) + (d * (255 - a) >> 8); alpha (255 * a >> 8) + (da * (255 - a) >> 8)
        {"triangle, half over white", false, {255, 255, 255, 128}, 0xFFFFFFFFu, 0xFDFDFDFDu},
        {"triangle, red a quarter over grey", false, {255, 0, 0, 64}, 0xFF808080u, 0xFD9E5F5Fu},
        {"triangle, opaque replaces", false, {1, 2, 3, 255}, 0xFF808080u, 0xFF010203u},
        {"triangle, transparent leaves", false, {1, 2, 3, 0}, 0xFF808080u, 0xFF808080u},
        // rectangles: s * a / 255 + d * (255 - a) / 255; alpha a + da * (255 - a) / 255
        {"rectangle, half over white", true, {255, 255, 255, 128}, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"rectangle, red a quarter over grey", true, {255, 0, 0, 64}, 0xFFA06060u, 0xFFB74747u},
        {"rectangle, transparent leaves", true, {1, 2, 3, 0}, 0xFF808080u, 0xFF808080u},
    };
    for (const BlendCase& c : cases) {
        Target target(8, 8, c.under);
        if (c.rectangle) {
            target.raster.FillRect({0, 0, 8, 8}, c.color, true);
        } else {
            const SDL_Point corners[3] = {{0, 0}, {8, 0}, {0, 8}};
            const SDL_Color colors[3] = {c.color, c.color, c.color};
            target.raster.FillTriangle(corners, colors, true);
        }
        EXPECT_EQ(target.At(1, 1), c.expected) << c.name << std::hex << ": 0x" << target.At(1, 1);
    }
}

TEST(SoftwareRasterizer, GradientsTakeEachCornersColourAtThatCorner)
{
    Target target(101, 101);
    const SDL_Point corners[3] = {{0, 0}, {100, 0}, {0, 100}};
    const SDL_Color colors[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    target.raster.FillTriangle(corners, colors, false);
    struct Probe {
        int x, y, r, g, b;
    };
    // Colour = corner colours weighted by the pixel centre's barycentric weights, rounded down.
    const Probe probes[] = {
        {0, 0, 252, 1, 1}, {98, 0, 2, 251, 1}, {0, 98, 2, 1, 251}, {49, 0, 127, 126, 1}, {33, 33, 84, 85, 85}};
    for (const Probe& p : probes) {
        const std::uint32_t pixel = target.At(p.x, p.y);
        EXPECT_EQ(Channel(pixel, 16), p.r) << p.x << "," << p.y;
        EXPECT_EQ(Channel(pixel, 8), p.g) << p.x << "," << p.y;
        EXPECT_EQ(Channel(pixel, 0), p.b) << p.x << "," << p.y;
        EXPECT_EQ(pixel >> 24, 255u);
    }
    // Colours that change only from row to row (a sky) are the same across each row.
    Target sky(50, 40);
    const SDL_Point top[3] = {{0, 0}, {50, 0}, {50, 40}}, bottom[3] = {{0, 0}, {50, 40}, {0, 40}};
    const SDL_Color blue{40, 90, 200, 255}, pale{200, 220, 250, 255};
    const SDL_Color topColors[3] = {blue, blue, pale}, bottomColors[3] = {blue, pale, pale};
    sky.raster.FillTriangle(top, topColors, false);
    sky.raster.FillTriangle(bottom, bottomColors, false);
    for (int y = 0; y < sky.h; ++y) {
        for (int x = 1; x < sky.w; ++x) ASSERT_EQ(sky.At(x, y), sky.At(0, y)) << x << "," << y;
    }
    EXPECT_EQ(Channel(sky.At(0, 0), 16), 40 + (200 - 40) * 1 / 80);
    EXPECT_EQ(Channel(sky.At(0, 39), 16), 40 + (200 - 40) * 79 / 80);
}

TEST(SoftwareRasterizer, PicturesAreSampledByNearestTexelTintedAndBlendedByAlpha)
{
    // 2 × 2 texels: opaque red, transparent, half-transparent white, opaque blue.
    const std::uint32_t texels[4] = {0xFFFF0000u, 0x00FFFFFFu, 0x80FFFFFFu, 0xFF0000FFu};
    const RasterImage image{texels, 2, 2, 2};
    struct PictureCase {
        const char* name;
        bool triangles;
        SDL_Color tint;
        std::uint32_t expected[4];  // the middle of each quarter: top left, top right, bottom left, bottom right
    };
    const PictureCase cases[] = {
        {"scaled copy", false, {255, 255, 255, 255}, {0xFFFF0000u, 0xFF202020u, 0xFF8F8F8Fu, 0xFF0000FFu}},
        {"scaled copy, tinted green and faded",
         false,
         {0, 255, 0, 128},
         {0xFF0F0F0Fu, 0xFF202020u, 0xFF175717u, 0xFF0F0F0Fu}},
        // A triangle's texel points are pulled in by one at the far edges (SDL's way), so a
        // 2 × 2 picture shows its first texel all over, tinted and faded as the copy is.
        {"triangles, tinted green and faded",
         true,
         {0, 255, 0, 128},
         {0xFF0F0F0Fu, 0xFF0F0F0Fu, 0xFF0F0F0Fu, 0xFF0F0F0Fu}},
    };
    for (const PictureCase& c : cases) {
        Target target(20, 20, 0xFF202020u);
        if (c.triangles) {
            const SDL_Color colors[3] = {c.tint, c.tint, c.tint};
            const SDL_Point a[3] = {{0, 0}, {20, 0}, {20, 20}}, ta[3] = {{0, 0}, {2, 0}, {2, 2}};
            const SDL_Point b[3] = {{0, 0}, {20, 20}, {0, 20}}, tb[3] = {{0, 0}, {2, 2}, {0, 2}};
            target.raster.TextureTriangle(image, ta, a, colors);
            target.raster.TextureTriangle(image, tb, b, colors);
        } else {
            target.raster.Blit(image, {0, 0, 2, 2}, {0, 0, 20, 20}, c.tint);
        }
        const int probes[4][2] = {{5, 5}, {15, 5}, {5, 15}, {15, 15}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(target.At(probes[i][0], probes[i][1]), c.expected[i])
                << c.name << ", quarter " << i << std::hex << ": 0x" << target.At(probes[i][0], probes[i][1]);
        }
    }
}

// ---- Whole draw lists against SDL's software renderer ----

// A small picture with every kind of alpha, written for one test (in its scratch
// directory) and removed after it.
class TestPicture {
public:
    TestPicture() : _file(testsupport::ScratchDirectory("rasterizer-picture") / "picture.png")
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const std::uint32_t alpha = (x + y) % 5 == 0 ? 0u : (x * 17 + y * 5) % 256;
                row[x] = (alpha << 24) | (static_cast<std::uint32_t>(x * 16) << 16) |
                         (static_cast<std::uint32_t>(y * 20) << 8) | 0x40u;
            }
        }
        EXPECT_EQ(IMG_SavePNG(s, _file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    ~TestPicture()
    {
        std::error_code ignored;
        std::filesystem::remove(_file, ignored);
    }
    TestPicture(const TestPicture&) = delete;
    TestPicture& operator=(const TestPicture&) = delete;

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
};

MeshVertex V(float x, float y, Color color, float u = 0.0f, float v = 0.0f)
{
    return MeshVertex{{x, y}, color, {u, v}};
}

Mesh2D Polygon(std::vector<MeshVertex> points)
{
    Mesh2D mesh;
    mesh.AddConvexPolygon(points);
    return mesh;
}

Mesh2D Circle(float cx, float cy, float radius, Color color, int segments)
{
    Mesh2D mesh;
    mesh.vertices.push_back(V(cx, cy, color));
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back(V(cx + radius * std::cos(a), cy + radius * std::sin(a), color));
    }
    for (int i = 0; i < segments; ++i) mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % segments});
    return mesh;
}

TextDraw Label(std::string text, Vector2 position, Color color, Vector2 pivot, float size = 24.0f)
{
    TextDraw t;
    t.text = std::move(text);
    t.position = position;
    t.color = color;
    t.pivot = pivot;
    t.pixelSize = size;
    return t;
}

DrawList SampleFrame(const std::filesystem::path& picture)
{
    DrawList list;
    list.SetClearColor(Color(0.3f, 0.5f, 0.8f, 1.0f));
    // A sky: colours change from top to bottom, past the screen's edges.
    list.AddTriangles(Polygon({V(-40, -30, Color(0.9f, 0.7f, 0.5f, 1)), V(300, -30, Color(0.9f, 0.7f, 0.5f, 1)),
                               V(300, 420, Color(0.2f, 0.4f, 0.9f, 1)), V(-40, 420, Color(0.2f, 0.4f, 0.9f, 1))}));
    // Flat shapes: an upright panel, a turned square, a circle, a half-transparent circle over them.
    list.AddTriangles(
        Polygon({V(20.3f, 30.7f, Color(0.8f, 0.2f, 0.2f, 1)), V(120.6f, 30.7f, Color(0.8f, 0.2f, 0.2f, 1)),
                 V(120.6f, 90.2f, Color(0.8f, 0.2f, 0.2f, 1)), V(20.3f, 90.2f, Color(0.8f, 0.2f, 0.2f, 1))}));
    list.AddTriangles(Polygon({V(150, 40, Color::White()), V(190, 60, Color::White()), V(170, 100, Color::White()),
                               V(130, 80, Color::White())}));
    list.AddTriangles(Circle(80, 200, 45.5f, Color(0.2f, 0.8f, 0.3f, 1), 40));
    list.AddTriangles(Circle(110, 220, 30, Color(1.0f, 1.0f, 0.2f, 0.45f), 24));
    // A half-transparent upright panel and a gradient bar.
    list.AddTriangles(Polygon({V(10, 300, Color(0, 0, 0, 0.6f)), V(250, 300, Color(0, 0, 0, 0.6f)),
                               V(250, 340, Color(0, 0, 0, 0.6f)), V(10, 340, Color(0, 0, 0, 0.6f))}));
    list.AddTriangles(Polygon({V(160, 120, Color(1, 0, 0, 1)), V(250, 125, Color(0, 1, 0, 1)),
                               V(245, 170, Color(0, 0, 1, 0.7f)), V(165, 160, Color(1, 1, 1, 0.3f))}));
    // Pictures: upright (copied and scaled), tinted and faded, and turned (triangles).
    list.AddTriangles(Polygon({V(180, 200, Color::White(), 0, 1), V(260, 200, Color::White(), 1, 1),
                               V(260, 260, Color::White(), 1, 0), V(180, 260, Color::White(), 0, 0)}),
                      picture);
    list.AddTriangles(
        Polygon({V(10, 350, Color(1, 0.5f, 0.5f, 0.6f), 0, 1), V(42, 350, Color(1, 0.5f, 0.5f, 0.6f), 1, 1),
                 V(42, 374, Color(1, 0.5f, 0.5f, 0.6f), 1, 0), V(10, 374, Color(1, 0.5f, 0.5f, 0.6f), 0, 0)}),
        picture);
    list.AddTriangles(Polygon({V(200, 280, Color::White(), 0, 1), V(250, 290, Color::White(), 1, 1),
                               V(240, 330, Color::White(), 1, 0), V(190, 320, Color::White(), 0, 0)}),
                      picture);
    // Text: white, coloured, faded, at several pivots.
    list.AddText(Label("Level 12", {135, 380}, Color::White(), {0.5f, 0.5f}));
    list.AddText(Label("Score 0042", {20, 260}, Color(1.0f, 0.9f, 0.3f, 1.0f), {0.0f, 1.0f}, 18.0f));
    list.AddText(Label("faded", {260, 20}, Color(0.2f, 0.2f, 0.2f, 0.5f), {1.0f, 0.0f}, 30.0f));
    return list;
}

// A surface's pixels, row after row.
std::vector<std::uint32_t> PixelsOf(const SDL_Surface* surface)
{
    const int w = surface->w, h = surface->h;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        std::copy(row, row + w, out.begin() + y * w);
    }
    return out;
}

// How many pixels of two w-wide pictures differ, and where the first one is ("x,y").
struct Difference {
    int count = 0;
    std::string first;
};
Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int w)
{
    Difference difference;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (difference.count++ == 0) {
            difference.first = std::to_string(static_cast<int>(i) % w) + "," + std::to_string(static_cast<int>(i) / w);
        }
    }
    return difference;
}

// The frame's pixels painted by SDL's software renderer and by ours, into w × h.
std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> PaintBoth(const DrawList& list,
                                                                            const Viewport& viewport, int w, int h)
{
    std::vector<std::uint32_t> sdl, ours;
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(a);
    {
        SdlDrawBackend backend(renderer, RenderHost::FontFile());
        backend.Execute(list, viewport);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    sdl = PixelsOf(a);
    SDL_FreeSurface(a);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        SoftwareDrawBackend backend(b, RenderHost::FontFile());
        backend.Execute(list, viewport);
    }
    ours = PixelsOf(b);
    SDL_FreeSurface(b);
    return {sdl, ours};
}

// An output of w × h pixels and where the logical screen lies in it.
struct ViewCase {
    const char* name;
    int w, h;
    Viewport viewport;
};

TEST(SoftwareDrawBackend, PaintsWhatSdlsSoftwareRendererPaints)
{
    ASSERT_EQ(TTF_Init(), 0);
    const TestPicture picture;
    const DrawList list = SampleFrame(picture.File());
    // The logical screen is 270 × 400: as it is, letterboxed left and right, and above and below.
    const ViewCase views[] = {
        {"one to one", 270, 400, {0.0f, 0.0f, 1.0f, {270.0f, 400.0f}}},
        {"bars at the sides, scaled down", 300, 300, {49.0f, 0.0f, 0.75f, {270.0f, 400.0f}}},
        {"bars above and below, scaled up", 400, 700, {0.0f, 53.0f, 400.0f / 270.0f, {270.0f, 400.0f}}},
    };
    for (const ViewCase& view : views) {
        const auto [sdl, ours] = PaintBoth(list, view.viewport, view.w, view.h);
        const Difference difference = Compare(sdl, ours, view.w);
        EXPECT_EQ(difference.count, 0) << view.name << ": first at " << difference.first;
        // The bars stay black: the top left pixel is in one, and so is the bottom row's middle
        // when they lie above and below.
        const SDL_Rect area = view.viewport.Area();
        if (area.x > 0) EXPECT_EQ(ours[0], kBlack) << view.name;
        if (area.y > 0) EXPECT_EQ(ours[static_cast<std::size_t>((view.h - 1) * view.w + view.w / 2)], kBlack);
    }
    TTF_Quit();
}

// The frame painted into w × h on `threads` threads, twice over (the second frame reuses
// what the first left behind), with a small picture blended on top by a second Paint.
std::vector<std::uint32_t> PaintOnThreads(const DrawList& list, const Viewport& viewport, int w, int h, int threads)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        SoftwareDrawBackend backend(surface, RenderHost::FontFile(), threads);
        EXPECT_EQ(backend.Threads(), threads);
        for (int frame = 0; frame < 2; ++frame) {
            backend.Execute(list, viewport);
            for (const DrawCommand& command : list.Commands()) backend.Paint(command, viewport);
        }
    }
    std::vector<std::uint32_t> out = PixelsOf(surface);
    SDL_FreeSurface(surface);
    return out;
}

TEST(SoftwareDrawBackend, PaintsTheSamePixelsOnAnyNumberOfThreads)
{
    ASSERT_EQ(TTF_Init(), 0);
    // Strips of rows cut through the sky, the circles and their rims, the panels, the
    // pictures and the text; the heights are no multiple of a strip's rows, and the
    // letterboxed views clip every shape to the viewport.
    const TestPicture picture;
    const DrawList list = SampleFrame(picture.File());
    const ViewCase views[] = {
        {"one to one", 270, 400, {0.0f, 0.0f, 1.0f, {270.0f, 400.0f}}},
        {"bars at the sides, scaled down", 300, 301, {49.0f, 0.0f, 0.7525f, {270.0f, 400.0f}}},
        {"bars above and below, scaled up", 400, 707, {0.0f, 56.0f, 400.0f / 270.0f, {270.0f, 400.0f}}},
        {"shorter than a strip", 270, 20, {0.0f, -150.0f, 1.0f, {270.0f, 400.0f}}},
    };
    for (const ViewCase& view : views) {
        const std::vector<std::uint32_t> alone = PaintOnThreads(list, view.viewport, view.w, view.h, 1);
        // Something was painted: not every pixel is the clear colour.
        EXPECT_NE(std::count(alone.begin(), alone.end(), alone[alone.size() / 2]), static_cast<long>(alone.size()))
            << view.name;
        for (const int threads : {2, 3, 4, 7}) {
            const std::vector<std::uint32_t> shared = PaintOnThreads(list, view.viewport, view.w, view.h, threads);
            const Difference difference = Compare(alone, shared, view.w);
            EXPECT_EQ(difference.count, 0) << view.name << ", " << threads << " threads: first at " << difference.first;
        }
    }
    TTF_Quit();
}

}  // namespace
