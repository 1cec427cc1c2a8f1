/*
 * Turns the own switch, the canvas groups above and the press into a single tint on the target
 * graphic. Changes made here store their flag first and then call UpdateTint, which decides afresh
 * from the flags, so no earlier tint has to be remembered.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Selectable::Reflect(Fields& f)
{
    f("_interactable", _interactable)("_targetGraphic", _targetGraphic);
}

void Selectable::OnCreate()
{
    UpdateTint();
}

bool Selectable::IsInteractable() const
{
    if (!_interactable) return false;
    // The walk starts at the widget's own object, so a group beside it counts too. Disabled groups
    // are passed over.
    for (SceneObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>();
            group != nullptr && group->IsEnabled() && !group->IsInteractable()) {
            return false;
        }
    }
    return true;
}

void Selectable::SetInteractable(bool interactable)
{
    _interactable = interactable;
    // Drops a press under way, so switching back on does not bring back the pressed tint.
    if (!interactable) _pressed = false;
    UpdateTint();
}

bool Selectable::ContainsScreenPoint(Vector2 screen) const
{
    const RectLayout* layout = Owner().GetComponent<RectLayout>();
    return layout != nullptr && layout->ContainsScreenPoint(screen);
}

void Selectable::OnPointerDown(Vector2 screen)
{
    _pressed = true;
    UpdateTint();
}

void Selectable::OnPointerUp(Vector2 screen)
{
    _pressed = false;
    UpdateTint();
}

void Selectable::UpdateTint()
{
    Graphic* graphic = _targetGraphic.Get();
    if (graphic == nullptr) return;
    // Tested before the press, because a group above can block the widget while _pressed is still
    // true.
    if (!IsInteractable()) {
        graphic->SetStateTint(Color(0.6f, 0.6f, 0.6f, 0.6f));
    } else if (_pressed) {
        graphic->SetStateTint(Color(0.78f, 0.78f, 0.78f, 1.0f));
    } else {
        graphic->SetStateTint(Color::White());
    }
}

}  // namespace engine
