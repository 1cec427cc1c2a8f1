/*
 * Places the canvases and turns the frame's touches into widget calls. Hit testing gathers
 * graphics canvas by canvas in sorting order and then reverses the list, so its front entry is the
 * topmost graphic, and a press climbs from there to a usable widget. The map from finger to widget
 * filled at the press decides who gets the later drags, release and click, wherever the finger has
 * moved since.
 */
#include "engine/ui/InterfaceSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

// One enabled group with blocking off, on the object or on any ancestor, is enough to let the
// pointer through; a blocking group nearer to the object does not override it.
bool BlocksRaycasts(const SceneObject& object)
{
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>();
            group != nullptr && group->IsEnabled() && !group->BlocksRaycasts()) {
            return false;
        }
    }
    return true;
}

void CanvasesInOrder(const Runtime& runtime, std::vector<Canvas*>& canvases)
{
    canvases.clear();
    runtime.FindFirstWhere<Canvas>([&canvases](Canvas* c) {
        if (c->IsEnabled()) canvases.push_back(c);
        // Refusing each match keeps the search going, so it visits all canvases instead of ending
        // at the first.
        return false;
    });
    if (canvases.size() < 2) return;
    // Canvases of equal sorting order keep the order they were found in, so which one is on top
    // does not flicker between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
}

std::vector<Canvas*> CanvasesInOrder(const Runtime& runtime)
{
    std::vector<Canvas*> canvases;
    CanvasesInOrder(runtime, canvases);
    return canvases;
}

}  // namespace

void InterfaceSystem::LayOut()
{
    CanvasesInOrder(_runtime, _layoutOrder);
    for (Canvas* canvas : _layoutOrder) canvas->LayoutAll();
}

std::vector<Graphic*> InterfaceSystem::RaycastAll(Vector2 screen) const
{
    std::vector<Graphic*> hits;
    for (Canvas* canvas : CanvasesInOrder(_runtime)) {
        canvas->ForEachGraphic([&](Graphic& graphic, float) {
            if (graphic.IsRaycastTarget() && graphic.ContainsScreenPoint(screen) && BlocksRaycasts(graphic.Owner())) {
                hits.push_back(&graphic);
            }
        });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool InterfaceSystem::IsPointerOverInterface(int fingerId) const
{
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == fingerId) return !RaycastAll(touch.position).empty();
    }
    return false;
}

Selectable* InterfaceSystem::PressedBy(int fingerId) const
{
    const auto it = _pressed.find(fingerId);
    return it == _pressed.end() ? nullptr : it->second.Get();
}

Selectable* InterfaceSystem::WidgetAt(Vector2 screen) const
{
    const std::vector<Graphic*> hits = RaycastAll(screen);
    if (hits.empty()) return nullptr;
    // The topmost graphic decides; the widget is the nearest one at or above it.
    for (SceneObject* o = &hits.front()->Owner(); o != nullptr; o = o->Parent()) {
        for (Selectable* widget : o->GetComponents<Selectable>()) {
            // An unusable widget does not end the climb: a disabled button inside a usable one
            // leaves the press to the outer one.
            if (widget->IsEnabled() && widget->IsInteractable()) return widget;
        }
    }
    // Graphics behind the topmost one are not tried, so a plain picture lying over a button
    // swallows the press.
    return nullptr;
}

void InterfaceSystem::RoutePointer()
{
    Runtime& runtime = _runtime;
    // Entries whose widget no longer exists go first, so the loop below can call through Get()
    // without a null test.
    std::erase_if(_pressed, [](const auto& entry) { return !entry.second; });
    // A finger that is gone without an up (multi-touch switched off, input sources
    // replaced) releases its widget without a click.
    for (auto it = _pressed.begin(); it != _pressed.end();) {
        bool present = false;
        for (int i = 0; i < Input::TouchCount() && !present; ++i) present = Input::GetTouch(i).fingerId == it->first;
        if (present) {
            ++it;
            continue;
        }
        Selectable* widget = it->second.Get();
        // Erased before the call, so PressedBy no longer names the widget while its OnPointerUp
        // runs.
        it = _pressed.erase(it);
        const Vector2 at = Input::PointerPosition();
        runtime.Guard(widget, "OnPointerUp", [&] { widget->OnPointerUp(at); });
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            if (Selectable* widget = WidgetAt(touch.position)) {
                // Recorded before the call, so PressedBy already names the widget inside
                // OnPointerDown.
                _pressed[touch.fingerId] = Ref<Selectable>(widget);
                runtime.Guard(widget, "OnPointerDown", [&] { widget->OnPointerDown(touch.position); });
            }
            continue;
        }
        Selectable* widget = PressedBy(touch.fingerId);
        if (widget == nullptr) continue;
        // Governs drags and clicks only: a widget disabled while held still gets its OnPointerUp
        // and can drop its pressed state.
        const bool usable = widget->IsActiveAndEnabled() && widget->IsInteractable();
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            if (usable && touch.phase == TouchPhase::Moved) {
                runtime.Guard(widget, "OnPointerDrag", [&] { widget->OnPointerDrag(touch.position); });
            }
            continue;
        }
        // Ended or cancelled.
        _pressed.erase(touch.fingerId);
        runtime.Guard(widget, "OnPointerUp", [&] { widget->OnPointerUp(touch.position); });
        // The hit test runs again at the lifting point, so a finger that slid off, or a widget now
        // covered by another graphic, gives a release without a click; so does a cancelled touch.
        if (touch.phase == TouchPhase::Ended && usable && WidgetAt(touch.position) == widget) {
            runtime.Guard(widget, "OnPointerClick", [&] { widget->OnPointerClick(); });
        }
    }
}

}  // namespace engine
