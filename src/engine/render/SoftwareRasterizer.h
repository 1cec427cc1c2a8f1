#pragma once
// SoftwareRasterizer: paints rectangles, triangles and pictures straight into 32-bit ARGB
// pixels (0xAARRGGBB, rows `pitch` pixels apart), inside a clip rectangle.
//
// Triangles have integer corners (output pixels). A pixel is painted when its centre lies
// inside, or on a top or left edge, so triangles that share an edge paint each pixel along
// it once. Colours given per corner are interpolated as the software renderer of SDL does
// (exact integer barycentric weights, rounded down), and the blends are SDL's:
//  - blended triangles:       out = (s * a >> 8) + (d * (255 - a) >> 8), alpha likewise with
//                             s = 255; a = 255 copies, a = 0 leaves the pixel;
//  - blended rectangles:      out = s * a / 255 + d * (255 - a) / 255, alpha a + da * (255 - a) / 255;
//  - pictures (modulated):    s = s * mod / 255, then out = s * sa / 255 + (255 - sa) * d / 255
//                             (alpha likewise), unless a picture copied at its own size is
//                             neither tinted nor faded, where the blended-triangle rule holds.

#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

// A picture in 32-bit ARGB, rows `pitch` pixels apart (not owned).
struct RasterImage {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

class SoftwareRasterizer {
public:
    SoftwareRasterizer(std::uint32_t* pixels, int width, int height, int pitch);

    // Painting stays inside `clip` (and the target); nullptr: the whole target.
    void SetClip(const SDL_Rect* clip);
    SDL_Rect Clip() const { return _clip; }

    // Sets every pixel of the target, whatever the clip.
    void Clear(SDL_Color color);
    // A rectangle in `color`, written as it is or blended.
    void FillRect(SDL_Rect rect, SDL_Color color, bool blend);
    // A triangle coloured by its corners, written as it is or blended.
    void FillTriangle(const SDL_Point corners[3], const SDL_Color colors[3], bool blend);
    // A triangle of `image`: `texels` are the image points (whole texels) at the corners,
    // whose colours tint and fade it; blended.
    void TextureTriangle(const RasterImage& image, const SDL_Point texels[3], const SDL_Point corners[3],
                         const SDL_Color colors[3]);
    // `source` (a part of the image) onto `target` (scaled by nearest texel when the sizes
    // differ), tinted and faded by `modulate`, blended.
    void Blit(const RasterImage& image, SDL_Rect source, SDL_Rect target, SDL_Color modulate);

private:
    std::uint32_t* Row(int y) { return _pixels + static_cast<std::ptrdiff_t>(y) * _pitch; }
    // The part of `rect` inside the clip (w or h 0 when none).
    SDL_Rect Clipped(SDL_Rect rect) const;

    std::uint32_t* _pixels;
    int _width;
    int _height;
    int _pitch;
    SDL_Rect _clip;
};

}  // namespace engine
