#pragma once
// DrawBackend: what paints a DrawList onto an output — SDL's renderer for a window
// (SdlDrawBackend), or our own rasteriser for an offscreen surface (SoftwareDrawBackend).
// Logical pixels (origin bottom left) are scaled into `Viewport` (letterboxed, origin top
// left).

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

struct Viewport {
    float x = 0.0f, y = 0.0f;  // top left corner in output pixels
    float scale = 1.0f;  // output pixels per logical pixel
    Vector2 logicalSize{540.0f, 960.0f};

    // The output point of a logical point.
    SDL_FPoint ToOutput(Vector2 logical) const
    {
        return {x + logical.x * scale, y + (logicalSize.y - logical.y) * scale};
    }
    // The output pixels it covers.
    SDL_Rect Area() const
    {
        return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                static_cast<int>(std::lround(logicalSize.x * scale)),
                static_cast<int>(std::lround(logicalSize.y * scale))};
    }
};

// A colour channel (0..1) as a byte, rounded half away from zero (std::lround, without
// the library call: a frame converts thousands of colours).
inline Uint8 ColorChannel(float value)
{
    const float scaled = std::clamp(value, 0.0f, 1.0f) * 255.0f;
    if (!(scaled >= 0.0f)) return 0;  // not a number
    auto whole = static_cast<int>(scaled);
    if (scaled - static_cast<float>(whole) >= 0.5f) ++whole;
    return static_cast<Uint8>(whole);
}

class DrawBackend {
public:
    virtual ~DrawBackend() = default;
    // Clears the output (black bars, the list's clear colour inside the viewport) and
    // paints every command in order.
    virtual void Execute(const DrawList& list, const Viewport& viewport) = 0;
    // Paints one command (used for overlays on top of a frame).
    virtual void Paint(const DrawCommand& command, const Viewport& viewport) = 0;
};

}  // namespace engine
