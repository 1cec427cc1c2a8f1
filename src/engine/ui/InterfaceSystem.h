#pragma once
// InterfaceSystem: lays out the canvases at the start of each frame and routes the
// frame's touches to the widgets, in the frame's interface stage (after the physics
// steps, before OnFrame):
//   - a finger that goes down on a graphic presses the nearest interactable widget at or
//     above it (the topmost graphic wins: later canvases and later siblings are on top);
//   - while held, the pressed widget gets drags; when lifted, it gets the release, and a
//     click if the finger is still over it.
// Every call into a widget is guarded: an exception is logged and the frame goes on.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/scene/RuntimeSystem.h"

#include <map>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Runtime;
class Selectable;

class InterfaceSystem : public RuntimeSystem {
public:
    explicit InterfaceSystem(Runtime& runtime) : _runtime(runtime) {}

    void LayOut() override;
    void RoutePointer() override;

    // The graphics that catch the pointer at a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    // True when the touch of this finger (this frame) is over a graphic that catches the
    // pointer. False when no such finger is down or lifted this frame.
    bool IsPointerOverInterface(int fingerId) const;
    // The widget a finger is pressing, or nullptr.
    Selectable* PressedBy(int fingerId) const;

private:
    Selectable* WidgetAt(Vector2 screen) const;

    Runtime& _runtime;
    std::map<int, Ref<Selectable>> _pressed;
    std::vector<Canvas*> _layoutOrder;  // LayOut's canvases, kept to be reused
};

}  // namespace engine
