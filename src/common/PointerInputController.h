#pragma once
// PointerInputController: reads the primary pointer (the first touch, or the left mouse
// button) every frame while input is enabled, and raises tap (went down), move (held) or
// release (went up) with the pointer's position in the main camera's space.
//
// Camera space: the screen point at depth 20 in front of the camera, in the camera's
// local axes, as (local x, 0, local y). For a camera looking down at the ground this is
// the ground plane, x to the right and z up the screen.
//
// A press that goes down on a widget (a button, toggle or slider takes it) is dropped from
// tap to release: it belongs to the widget.
//
// Authored switches: `_enableInputOnCreate` turns input on from the start (for scenes
// without a level flow; the game's MouseInputController waits for a level to start), and
// `_ignorePressesOverInterface` drops a whole press, from tap to release, that begins over
// an interface element (so an on-screen widget can have the press to itself).

#include "common/AbstractInputController.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class PointerInputController : public AbstractInputController {
public:
    // Raises MouseReleaseEvent with the current pointer position, whatever the button state.
    void ForcedRelease();
    // The current pointer position converted by ConvertMousePositionToCameraSpace.
    engine::Vector3 GetMouseWorldPosition() const;
    // The screen point (x, y) at depth 20 through the camera into the world, then into the
    // camera's local space; returns (local x, 0, local y). Zero without a camera.
    engine::Vector3 ConvertMousePositionToCameraSpace(engine::Vector3 mousePositionInScreenSpace) const;

    // "_enableInputOnCreate", "_ignorePressesOverInterface".
    void Reflect(engine::Fields& f) override;
    // Takes the main camera; turns input on when authored so.
    void OnCreate() override;
    // Raises one event for the pointer's state, while input is enabled.
    void OnFrame() override;

private:
    engine::Camera* CurrentCamera() const;
    bool PressBeginsOverInterface() const;
    bool PressBeginsOnWidget() const;

    mutable engine::Ref<engine::Camera> _camera;
    bool _enableInputOnCreate = false;
    bool _ignorePressesOverInterface = false;
    bool _pressIgnored = false;
};
