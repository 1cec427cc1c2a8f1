/*
 * Turns pointer input on and off in answer to the level and pause signals, with _inputBeforePause
 * carrying the switch's state from a pause to its resume.
 */
#include "interaction/MouseInputController.h"

#include "common/GameSignals.h"

void MouseInputController::Reset()
{
    SetIsInputEnabled(false);
}

void MouseInputController::OnCreate()
{
    PointerInputController::OnCreate();
    GameSignals& signals = GameSignals::Current();
    signals.LevelStartEvent.Subscribe(this, &MouseInputController::OnLevelStart);
    signals.LevelFailEvent.Subscribe(this, &MouseInputController::OnLevelEnded);
    signals.LevelCompletedEvent.Subscribe(this, &MouseInputController::OnLevelEnded);
    signals.GamePausedEvent.Subscribe(this, &MouseInputController::OnGamePaused);
}

void MouseInputController::OnGamePaused(bool paused)
{
    if (paused) {
        // Remembered so that a resume does not switch input on when it was already off before the
        // pause.
        _inputBeforePause = IsInputEnabled();
        if (_inputBeforePause) ForcedRelease();
        SetIsInputEnabled(false);
    } else if (_inputBeforePause) {
        _inputBeforePause = false;
        SetIsInputEnabled(true);
    }
}

void MouseInputController::OnLevelStart(int)
{
    SetIsInputEnabled(true);
}

void MouseInputController::OnLevelEnded(int)
{
    ForcedRelease();
    SetIsInputEnabled(false);
    // Without this, a resume after the level's end would enable input again.
    _inputBeforePause = false;
}
