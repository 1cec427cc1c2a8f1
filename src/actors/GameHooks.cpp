/*
 * Looks up the level, detector and HUD singletons afresh on each call, so no pointer outlives a
 * scene change.
 */
#include "actors/GameHooks.h"

#include "flow/LevelCompleteDetector.h"
#include "flow/LevelManager.h"
#include "hud/BlueCharactersUIController.h"
#include "hud/VibrationManager.h"

int GameHooks::CurrentLevelNumber()
{
    const LevelManager* levels = LevelManager::Instance();
    // The index counts from zero: index 4 is reported as level 5.
    return levels != nullptr ? levels->CurrentLevelIndex() + 1 : 1;
}

void GameHooks::HitHaptic()
{
    VibrationManager::OnHit();
}

void GameHooks::BlueCharacterDied()
{
    if (BlueCharactersUIController* marks = BlueCharactersUIController::Instance()) {
        marks->OnBlueCharacterDies();
    }
}

void GameHooks::ReportWrongAction()
{
    if (LevelCompleteDetector* detector = LevelCompleteDetector::Instance()) {
        detector->OnWrongAction();
    }
}
