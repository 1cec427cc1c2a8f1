#pragma once
// GamePause: the game's own pause. Paused, the game's simulation stands still — the time
// scale is 0, so physics (and with it the walkers), scaled timed sequences (the spawner,
// the victory show), scaled tweens, timers and the animators stop — and no touch starts
// or plays the level; the interface keeps running on real time, so the pause menu works.
// An application pause (the program sent to the background) pauses the game too; coming
// back leaves it paused until the player resumes. The runtime's GameSignals carry the
// state (IsGamePaused, GamePausedEvent) to the layers below and to analytics.
//
//     GamePause::Instance()->Pause();   // from a button, a key or the platform
//     GamePause::Instance()->Resume();

#include "common/Singleton.h"

class GamePause : public Singleton<GamePause> {
public:
    bool IsPaused() const { return _isPaused; }
    // Stops the game's clock and raises GamePausedEvent(true); nothing when already paused.
    void Pause();
    // Restores the time scale from before the pause and raises GamePausedEvent(false);
    // nothing when not paused.
    void Resume();

    // Named methods "Pause" and "Resume" (buttons, --invoke).
    void Reflect(engine::Fields& f) override;
    void OnCreate() override;
    // The application went to the background: the game pauses.
    void OnAppPause(bool paused) override;

private:
    // A paused game that goes away gives the clock back.
    void OnDestroySpecific() override;

    bool _isPaused = false;
    float _timeScaleBeforePause = 1.0f;
};
