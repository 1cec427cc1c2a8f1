/*
 * Ties pointer input to the level signals: a start turns it on, while failure and completion share
 * one handler that turns it off. The handlers ignore the number they receive.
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
}

void MouseInputController::OnLevelStart(int)
{
    SetIsInputEnabled(true);
}

void MouseInputController::OnLevelEnded(int)
{
    // The release comes first, while input is still on.
    ForcedRelease();
    SetIsInputEnabled(false);
}
