#pragma once
// VirtualJoystick: what the two joystick controls share. It listens to an input
// controller's tap, move and release (positions in the pointer reader's camera space,
// x right and z up the screen) and keeps a joystick: a base, the finger, the arrow from
// one to the other (y always 0) and the wanted world direction. Each of its own events
// is raised after the joystick has processed the same pointer event.
//
//   tap      the base comes under the finger; arrow and direction zero
//   move     the subclass sets the arrow and direction; a finger beyond `_maxDistance`
//            drags the base behind it at that radius (the arrow is measured from the new
//            base at the next move, so DistanceFactor can read above 1 until then)
//   release  as a tap
//
// HasMoved is true once the arrow leaves the dead zone of radius `_minDistance`.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class AbstractInputController;

class VirtualJoystick : public engine::Component {
public:
    engine::Event<engine::Vector3> MouseTapEvent;
    engine::Event<engine::Vector3> MouseMoveEvent;
    engine::Event<engine::Vector3> MouseReleaseEvent;

    // The unit world direction wanted (zero until a move outside a zero arrow).
    engine::Vector3 Direction() const { return _direction; }
    // From the base to the finger, in camera space.
    engine::Vector3 ArrowVector() const { return _arrowVector; }
    // |arrow| / `_maxDistance`.
    float DistanceFactor() const { return _arrowVector.Magnitude() / _maxDistance; }
    // The arrow is longer than the dead zone's radius.
    bool HasMoved() const { return _arrowVector.SqrMagnitude() > _minDistance * _minDistance; }
    engine::Vector3 BasePosition() const { return _basePosition; }
    engine::Vector3 CurrentPosition() const { return _currentPosition; }

    // Re-centres the joystick under `mousePosition`, raising nothing.
    void ResetJoystick(engine::Vector3 mousePosition);
    // Zeroes the direction and the arrow.
    void Reset();

    // "_inputController", "_maxDistance", "_minDistance".
    void Reflect(engine::Fields& f) override;
    // Resets, then subscribes to the input controller's three events.
    void OnCreate() override;

protected:
    // The move step of the subclass: sets `_arrowVector` and `_direction` for the finger
    // at `_currentPosition`.
    virtual void UpdateArrow() = 0;
    AbstractInputController* InputController() const { return _inputController.Get(); }

    engine::Vector3 _arrowVector;
    engine::Vector3 _direction;
    engine::Vector3 _basePosition;
    engine::Vector3 _currentPosition;
    float _maxDistance = 1.25f;
    float _minDistance = 0.1f;

private:
    void OnTap(engine::Vector3 position);
    void OnMove(engine::Vector3 position);
    void OnRelease(engine::Vector3 position);
    // Puts the base `_maxDistance` behind the finger along the arrow (under it for a zero arrow).
    void Rebase();

    engine::Ref<AbstractInputController> _inputController;
};
