#pragma once
// MouseInputController: reads the primary pointer (the first touch, or the left mouse
// button) every frame while input is enabled and raises tap / move / release. Input is
// enabled when a level starts and disabled, after a forced release, when it fails or is
// completed; so the finger lets go of what it holds when a level ends.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "interaction/AbstractInputController.h"

namespace engine {
class Camera;
}
class GameManager;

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

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void OnLevelStart(int levelIndex);
    void OnLevelEnded(int levelIndex);
    void SubscribeToGameManager();
    engine::Camera* CurrentCamera() const;

    mutable engine::Ref<engine::Camera> _camera;
    engine::Ref<GameManager> _gameManager;
    bool _subscribed = false;
};
