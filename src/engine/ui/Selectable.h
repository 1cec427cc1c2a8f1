#pragma once
// Selectable: the base of widgets that react to the pointer (Button, Toggle, Slider).
// The InterfaceSystem calls the pointer hooks during the frame's interface stage, before
// OnFrame: down on the widget, drags while held, up, and a click when the finger is
// lifted over the widget it went down on. A widget that is not interactable (its own
// switch, or a CanvasGroup above it) gets none of them.
//
// `_targetGraphic` (optional) is tinted while pressed and greyed while not interactable.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class RectLayout;

class Selectable : public Component {
public:
    // The own switch and every CanvasGroup above.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    bool IsPressed() const { return _pressed; }

    // True when a screen point lies in the widget's rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    // Pointer hooks (screen pixels). Overrides call the base first.
    virtual void OnPointerDown(Vector2 screen);
    virtual void OnPointerDrag(Vector2 screen) {}
    virtual void OnPointerUp(Vector2 screen);
    virtual void OnPointerClick() {}

    void Reflect(Fields& f) override;
    void OnCreate() override;

protected:
    void UpdateTint();

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _targetGraphic;
};

}  // namespace engine
