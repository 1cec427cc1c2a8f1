/*
 * Reads one widget for two uses: UpdateArrow fills the inherited `_arrowVector` and `_direction`,
 * while UIJoystickDirection hands out the raw push, backward values included. A missing widget
 * reads as no push.
 */
#include "toolkit/ThirdPersonControl.h"

#include "common/AbstractInputController.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Joystick.h"

#include <algorithm>

using engine::Vector3;

void ThirdPersonControl::Reflect(engine::Fields& f)
{
    VirtualJoystick::Reflect(f);
    f("_joystick", _joystick);
}

engine::Vector2 ThirdPersonControl::WidgetDirection() const
{
    return _joystick ? _joystick->Direction() : engine::Vector2();
}

bool ThirdPersonControl::JoystickUpwards() const
{
    // A zero y counts as upwards, so the answer is also true without a widget.
    return WidgetDirection().y >= 0;
}

Vector3 ThirdPersonControl::UIJoystickDirection() const
{
    const AbstractInputController* input = InputController();
    if (input == nullptr || !input->IsInputEnabled()) {
        return Vector3::Zero();
    }
    const engine::Vector2 widget = WidgetDirection();
    return Vector3(widget.x, widget.y, 0);
}

void ThirdPersonControl::UpdateArrow()
{
    const engine::Vector2 widget = WidgetDirection();
    // For a widget at (0.6, -0.8) and a `_maxDistance` of 2 the arrow is (1.2, 0, 0).
    _arrowVector = Vector3(widget.x * _maxDistance, 0, _maxDistance * std::max(widget.y, 0.0f));
    _direction = engine::Quaternion::Euler(0, GetTransform().EulerAngles().y, 0) * _arrowVector.Normalized();
}
