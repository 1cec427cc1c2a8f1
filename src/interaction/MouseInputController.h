#pragma once
// MouseInputController: reads the primary pointer (the first touch, or the left mouse
// button) every frame while input is enabled and raises tap / move / release. Input is
// enabled when a level starts and disabled, after a forced release, when it fails or is
// completed (the level events of the runtime's GameSignals); so the finger lets go of
// what it holds when a level ends.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "interaction/AbstractInputController.h"

namespace engine {
class Camera;
}

class MouseInputController : public AbstractInputController {
public:
    // Sets input off (editor-time reset).
    void Reset() override;

    // Raises MouseReleaseEvent with the current pointer position, whatever the button
    // state. Called when a level ends.
    void ForcedRelease();
    // The current pointer position converted by ConvertMousePositionToCameraSpace.
    engine::Vector3 GetMouseWorldPosition() const;
    // The screen point (x, y) at depth 20 through the camera into the world, then into the
    // camera's local space; returns (local x, 0, local y). Zero without a camera.
    engine::Vector3 ConvertMousePositionToCameraSpace(engine::Vector3 mousePositionInScreenSpace) const;

    // Finds the main camera and listens to the level events.
    void OnCreate() override;
    void OnFrame() override;

private:
    void OnLevelStart(int levelIndex);
    void OnLevelEnded(int levelIndex);
    engine::Camera* CurrentCamera() const;

    mutable engine::Ref<engine::Camera> _camera;
};
