#pragma once
// IScreenLayer: something drawn over the world in screen pixels (an interface canvas).
// The RenderSystem finds the components that implement it and draws them after the
// world, in increasing ScreenSortingOrder().

namespace engine {

class DrawList;

class IScreenLayer {
public:
    virtual ~IScreenLayer() = default;
    // Lower orders are drawn first (behind).
    virtual int ScreenSortingOrder() const = 0;
    // Adds the layer's drawing, in screen pixels, to the frame.
    virtual void DrawScreen(DrawList& list) = 0;
};

}  // namespace engine
