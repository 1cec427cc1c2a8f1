#pragma once
// Joystick: an on-screen stick. Its own rectangle is the base; a finger (or the mouse)
// pressed on it pulls the knob, and Direction() reports where the knob is relative to the
// base's centre: each component in [−1, 1], the vector at most 1 long (the base's
// radius is half its smaller side). Inside `_deadZone` (a fraction of the radius) the
// direction is zero. When the finger lifts, the knob returns to the centre and the
// direction is zero again.
//
// `_knob` (optional) is a RectLayout below the base, anchored at its centre; it is moved
// by the direction times the radius times `_handleRange`.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectLayout;

class Joystick : public Selectable {
public:
    // Raised with the new direction whenever it changes.
    Event<Vector2> DirectionChangedEvent;

    Vector2 Direction() const { return _direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }

    void OnPointerDown(Vector2 screen) override;
    void OnPointerDrag(Vector2 screen) override;
    void OnPointerUp(Vector2 screen) override;
    void Reflect(Fields& f) override;
    void OnDisable() override;

private:
    void SetFromScreen(Vector2 screen);
    void SetDirection(Vector2 direction);

    Ref<RectLayout> _knob;
    float _handleRange = 1.0f;
    float _deadZone = 0.0f;
    Vector2 _direction;
};

}  // namespace engine
