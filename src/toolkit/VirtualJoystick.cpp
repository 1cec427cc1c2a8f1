/*
 * Turns the input controller's pointer events into joystick state, then passes the same position
 * on through its own events, so their listeners read finished state. A move relies on the
 * subclass's UpdateArrow before the base is dragged.
 */
#include "toolkit/VirtualJoystick.h"

#include "common/AbstractInputController.h"
#include "engine/scene/Fields.h"

using engine::Vector3;

void VirtualJoystick::Reflect(engine::Fields& f)
{
    f("_inputController", _inputController)("_maxDistance", _maxDistance)("_minDistance", _minDistance);
}

void VirtualJoystick::OnCreate()
{
    Reset();
    if (AbstractInputController* input = _inputController.Get()) {
        input->MouseTapEvent.Subscribe(this, &VirtualJoystick::OnTap);
        input->MouseMoveEvent.Subscribe(this, &VirtualJoystick::OnMove);
        input->MouseReleaseEvent.Subscribe(this, &VirtualJoystick::OnRelease);
    }
}

void VirtualJoystick::ResetJoystick(Vector3 mousePosition)
{
    _currentPosition = mousePosition;
    // Reset comes first because Rebase reads the arrow; an old one would leave the base
    // _maxDistance away from the finger.
    Reset();
    Rebase();
}

void VirtualJoystick::Reset()
{
    _direction = Vector3::Zero();
    _arrowVector = Vector3::Zero();
}

void VirtualJoystick::Rebase()
{
    _basePosition = _currentPosition - _arrowVector.Normalized() * _maxDistance;
}

void VirtualJoystick::OnTap(Vector3 position)
{
    ResetJoystick(position);
    MouseTapEvent.Raise(position);
}

void VirtualJoystick::OnMove(Vector3 position)
{
    _currentPosition = position;
    UpdateArrow();
    // With the default 1.25, an arrow of length 2 pulls the base 0.75 towards the finger.
    if (_arrowVector.SqrMagnitude() > _maxDistance * _maxDistance) {
        Rebase();
    }
    MouseMoveEvent.Raise(position);
}

void VirtualJoystick::OnRelease(Vector3 position)
{
    ResetJoystick(position);
    MouseReleaseEvent.Raise(position);
}
