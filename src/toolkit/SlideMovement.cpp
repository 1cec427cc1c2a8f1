/*
 * Converts finger travel into velocity: a tap stores the starting position and opens the gate,
 * each physics step polls the control and divides the change by the step time, and a release
 * closes the gate.
 */
#include "toolkit/SlideMovement.h"

#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "toolkit/SlideControl.h"

void SlideMovement::Reflect(engine::Fields& f)
{
    f("_slideControl", _slideControl)("_rigidbody", _rigidbody);
}

void SlideMovement::OnCreate()
{
    if (SlideControl* control = _slideControl.Get()) {
        control->MouseTapEvent.Subscribe(this, &SlideMovement::OnTap);
        control->MouseReleaseEvent.Subscribe(this, &SlideMovement::OnRelease);
    }
}

void SlideMovement::OnTap(float slidePosition)
{
    _shouldMove = true;
    // Starting from the tap position makes the first step measure travel since the tap, not since
    // the previous slide.
    _previousSlidePosition = slidePosition;
}

void SlideMovement::OnRelease(float)
{
    _shouldMove = false;
    if (engine::RigidBody3D* body = _rigidbody.Get()) {
        body->SetVelocity(engine::Vector3::Zero());
    }
}

void SlideMovement::OnPhysicsStep()
{
    SlideControl* control = _slideControl.Get();
    engine::RigidBody3D* body = _rigidbody.Get();
    if (!_shouldMove || control == nullptr || body == nullptr) {
        return;
    }
    _currentSlidePosition = control->GetCurrentSlidePosition();
    // A slide from 1.0 to 1.2 in a 0.02 s step gives 10 along x. The whole velocity is replaced,
    // so y and z become zero.
    body->SetVelocity(engine::Vector3::Right() *
                      ((_currentSlidePosition - _previousSlidePosition) / engine::Time::PhysicsStep()));
    _previousSlidePosition = _currentSlidePosition;
}
