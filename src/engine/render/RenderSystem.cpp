/*
 * Turns the scene into one DrawList for each wanted frame and passes it on. Render asks the host
 * first, then BuildFrame refills the reused _frame in painting order, taking the world part from
 * SortedWorldItems. Both kinds of drawing, world and screen, run through Runtime::Guard.
 */
#include "engine/render/RenderSystem.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayer.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

void RenderSystem::Render()
{
    // A skipped frame leaves _frame untouched, so LastFrame still gives the previous one built.
    if (!RenderHost::WantsFrame()) return;
    BuildFrame(_frame);
    RenderHost::Present(_frame);
}

// The items hold raw component pointers, also inside their draw functions, so use the list before
// a component can be destroyed.
std::vector<RenderSystem::WorldItem> RenderSystem::SortedWorldItems(const Camera& camera) const
{
    std::vector<WorldItem> items;
    Runtime& runtime = _runtime;
    for (Renderer* renderer : runtime.FindAll<Renderer>()) {
        if (!renderer->IsEnabled()) continue;
        WorldItem item;
        item.source = renderer;
        item.sortingOrder = renderer->SortingOrder();
        item.depth = camera.WorldToScreen(renderer->GetTransform().Position()).z;
        item.draw = [renderer](RenderContext& context) { renderer->Draw(context); };
        items.push_back(std::move(item));
    }
    for (ParticleEmitter* emitter : runtime.FindAll<ParticleEmitter>()) {
        if (!emitter->IsEnabled() || emitter->LiveParticles().empty()) continue;
        WorldItem item;
        item.source = emitter;
        item.sortingOrder = emitter->SortingOrder();
        item.depth = camera.WorldToScreen(emitter->GetTransform().Position()).z;
        item.draw = [emitter](RenderContext& context) { DrawParticles(*emitter, context); };
        items.push_back(std::move(item));
    }
    // Items at (order 0, depth 5), (0, 9) and (1, 20) paint with depths 9, 5, 20. Full ties keep
    // the order FindAll gave, which needs a stable sort.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    return items;
}

void RenderSystem::BuildFrame(DrawList& list)
{
    list.Clear();
    Runtime& runtime = _runtime;
    // Without a main camera the world is skipped, but the screen layers are still drawn.
    if (Camera* camera = Camera::Main()) {
        list.SetClearColor(camera->BackgroundColor());
        RenderContext context(*camera, list);
        for (const WorldItem& item : SortedWorldItems(*camera)) {
            runtime.Guard(item.source, "Draw", [&] { item.draw(context); });
        }
    }
    std::vector<IScreenLayer*> layers = runtime.FindAll<IScreenLayer>();
    std::stable_sort(layers.begin(), layers.end(), [](const IScreenLayer* a, const IScreenLayer* b) {
        return a->ScreenSortingOrder() < b->ScreenSortingOrder();
    });
    for (IScreenLayer* layer : layers) {
        // IScreenLayer has no enabled flag of its own, so it is looked up through the Component
        // side; a layer that is not a component counts as enabled.
        auto* component = dynamic_cast<Component*>(layer);
        if (component != nullptr && !component->IsEnabled()) continue;
        runtime.Guard(component, "DrawScreen", [&] { layer->DrawScreen(list); });
    }
}

}  // namespace engine
