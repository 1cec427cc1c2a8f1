/*
 * Turns a finger's position on the base into a direction and moves the knob to match. Press and
 * drag go through SetFromScreen, while release and disabling pass zero; both routes lead to
 * SetDirection, which alone stores the direction, places the knob and raises the event.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Math.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

#include <algorithm>

namespace engine {

void Joystick::Reflect(Fields& f)
{
    Selectable::Reflect(f);
    f("_knob", _knob)("_handleRange", _handleRange)("_deadZone", _deadZone);
}

void Joystick::OnPointerDown(Vector2 screen)
{
    Selectable::OnPointerDown(screen);
    SetFromScreen(screen);
}

void Joystick::OnPointerDrag(Vector2 screen)
{
    SetFromScreen(screen);
}

void Joystick::OnPointerUp(Vector2 screen)
{
    Selectable::OnPointerUp(screen);
    SetDirection(Vector2());
}

// Without this, a stick disabled while held would go on reporting its last direction.
void Joystick::OnDisable()
{
    SetDirection(Vector2());
}

void Joystick::SetFromScreen(Vector2 screen)
{
    const RectLayout* base = Owner().GetComponent<RectLayout>();
    if (base == nullptr) return;
    const Transform& t = base->GetTransform();
    const Vector3 local = t.WorldToLocal({screen.x, screen.y, t.Position().z});
    const Rect r = base->LocalRect();
    const float radius = 0.5f * std::min(r.width, r.height);
    if (!(radius > 0.0f)) return;
    const Vector2 centre(r.x + 0.5f * r.width, r.y + 0.5f * r.height);
    // On a 200 by 100 base the radius is 50: a finger 100 right of the centre gives (2, 0), cut to
    // (1, 0). With a dead zone of 0.25, 10 right gives 0.2 and so zero, while 0.3 stays 0.3, not
    // rescaled.
    Vector2 direction = Vector2::ClampMagnitude((Vector2(local.x, local.y) - centre) / radius, 1.0f);
    if (direction.Magnitude() < _deadZone) direction = Vector2();
    SetDirection(direction);
}

void Joystick::SetDirection(Vector2 direction)
{
    const bool changed = direction != _direction;
    _direction = direction;
    if (RectLayout* knob = _knob.Get()) {
        const RectLayout* base = Owner().GetComponent<RectLayout>();
        const Vector2 size = base != nullptr ? base->Size() : Vector2();
        knob->SetAnchoredPosition(direction * (0.5f * std::min(size.x, size.y) * _handleRange));
    }
    if (changed) DirectionChangedEvent.Raise(_direction);
}

}  // namespace engine
