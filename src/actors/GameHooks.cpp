#include "actors/GameHooks.h"

int GameHooks::CurrentLevelNumber()
{
    return 1;
}

void GameHooks::HitHaptic() {}

void GameHooks::BlueCharacterDied() {}

void GameHooks::ReportWrongAction() {}
