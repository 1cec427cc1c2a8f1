#pragma once
// GameHooks: the calls the characters and the tower make into the game flow and the HUD,
// gathered in one place. Each one does nothing when the manager it needs is not in the
// scene (test scenes, a level opened on its own).

class GameHooks {
public:
    // The one-based number of the level being played (1 without a level manager).
    static int CurrentLevelNumber();
    // Haptic feedback of a hit (a character or the tower taking damage).
    static void HitHaptic();
    // A friendly character died: the friendly-character HUD counts it.
    static void BlueCharacterDied();
    // The level is lost (the tower collapsed).
    static void ReportWrongAction();
};
