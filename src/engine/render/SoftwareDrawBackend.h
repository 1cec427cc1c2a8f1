#pragma once
// SoftwareDrawBackend: paints a DrawList into a 32-bit ARGB surface with our own
// SoftwareRasterizer (offscreen frames and screenshots), the same picture SDL's software
// renderer makes of it: corners on whole pixels (cut towards zero), upright rectangles of
// one colour (two triangles in a row sharing two corners) filled as rectangles, pictures on
// such rectangles copied, other triangles filled or textured by the rasteriser; flat shapes
// get the fading rims of EdgeFeather. Pictures and text surfaces are cached for the back
// end's lifetime.

#include "engine/render/DrawBackend.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TextCache.h"

#include <filesystem>
#include <map>
#include <vector>

namespace engine {

class SoftwareDrawBackend : public DrawBackend {
public:
    // Paints into `surface` (ARGB8888; not owned, it must outlive the back end), text in
    // `fontFile`.
    SoftwareDrawBackend(SDL_Surface* surface, std::filesystem::path fontFile);
    ~SoftwareDrawBackend() override;
    SoftwareDrawBackend(const SoftwareDrawBackend&) = delete;
    SoftwareDrawBackend& operator=(const SoftwareDrawBackend&) = delete;

    void Execute(const DrawList& list, const Viewport& viewport) override;
    void Paint(const DrawCommand& command, const Viewport& viewport) override;

private:
    // A picture as 32-bit ARGB, or none when it cannot be loaded.
    const RasterImage* Picture(const std::filesystem::path& file);
    void PaintTriangles(const DrawCommand& command, const Viewport& viewport);
    void PaintText(const TextDraw& text, const Viewport& viewport);
    // Triangles in output pixels, as SDL's software renderer takes them apart.
    void Geometry(const RasterImage* image, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                  bool blend);
    void Triangle(const RasterImage* image, const std::vector<SDL_Vertex>& vertices, const int corner[3], bool blend);
    // A rectangle found in two triangles: A its top left corner, B its bottom right one.
    void Rectangle(const RasterImage* image, const SDL_Vertex& a, const SDL_Vertex& b);

    SoftwareRasterizer _raster;
    TextCache _text;
    std::map<std::filesystem::path, SDL_Surface*> _pictures;
    std::map<std::filesystem::path, RasterImage> _images;
    std::vector<SDL_Vertex> _vertices;
    std::vector<SDL_Vertex> _rimVertices;
    std::vector<int> _rimIndices;
};

}  // namespace engine
