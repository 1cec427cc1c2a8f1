#pragma once
// IGameScreens: what the game manager shows and hears of the in-game interface — the
// tutorial, the level caption and bar, the end panels and their two buttons. The HUD's
// UIController implements it, so the flow never includes the HUD; the game manager finds
// the first active implementation in the scene.

#include "engine/core/Event.h"

class IGameScreens {
public:
    virtual ~IGameScreens() = default;

    // Raised when the player presses replay / next level on an end panel.
    engine::Event<> ReplayBtnClickedEvent;
    engine::Event<> NextLevelBtnClickedEvent;

    // Activates / deactivates the tutorial panel.
    virtual void ShowTutorial() = 0;
    virtual void HideTutorial() = 0;
    // Shows the one-based level number in the caption.
    virtual void SetLevel(int levelIndex) = 0;
    // Sets the level bar.
    virtual void SetLevelProgress(float progress, bool isWithAnimation) = 0;
    // The panel of a won level / of a lost one.
    virtual void ShowLevelUp() = 0;
    virtual void ShowGameOver() = 0;
};
