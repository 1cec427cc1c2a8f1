#pragma once
// MouseInputController: the game's pointer reader (see PointerInputController). Input is
// enabled when a level starts and disabled, after a forced release, when it fails or is
// completed (the level events of the runtime's GameSignals); so the finger lets go of
// what it holds when a level ends. A pause of the game lets go too and turns input off
// until the resume.

#include "common/PointerInputController.h"

class MouseInputController : public PointerInputController {
public:
    // Sets input off (editor-time reset).
    void Reset() override;

    // Finds the main camera and listens to the level events.
    void OnCreate() override;

private:
    void OnLevelStart(int levelIndex);
    void OnLevelEnded(int levelIndex);
    void OnGamePaused(bool paused);

    bool _inputBeforePause = false;
};
