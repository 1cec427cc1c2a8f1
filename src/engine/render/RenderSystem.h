#pragma once
// RenderSystem: builds each frame's DrawList from the scene and hands it to RenderHost.
// World renderers and particle emitters are drawn through Camera::Main() by sorting
// order, then from far to near (depth along the camera's forward axis), then in creation
// order; screen layers (interface canvases) follow, by their sorting order. Nothing is
// built when the host has no render target (plain headless runs) or does not want the
// frame (screenshots of chosen frames).

#include "engine/render/DrawList.h"
#include "engine/scene/RuntimeSystem.h"

#include <functional>
#include <vector>

namespace engine {

class Camera;
class Component;
class RenderContext;
class Runtime;

class RenderSystem : public RuntimeSystem {
public:
    explicit RenderSystem(Runtime& runtime) : _runtime(runtime) {}

    // One thing to draw in the world, in the order the frame paints them.
    struct WorldItem {
        const Component* source = nullptr;
        int sortingOrder = 0;
        float depth = 0.0f;
        std::function<void(RenderContext&)> draw;
    };

    // Builds the frame and presents it when the host has a target.
    void Render() override;

    // The whole frame: clear colour, world, then screen layers.
    void BuildFrame(DrawList& list);
    // The world items seen by `camera`, sorted in painting order.
    std::vector<WorldItem> SortedWorldItems(const Camera& camera) const;

    // The last frame built.
    const DrawList& LastFrame() const { return _frame; }

private:
    Runtime& _runtime;
    DrawList _frame;
};

}  // namespace engine
