/*
 * Registers one contributor that copies the game's state into the run report. Each group of keys
 * is written when its object is found in the scene, so a missing key means that the object was not
 * there, while a zero is a real count.
 */
#include "app/GameReport.h"

#include "actors/Enemy.h"
#include "actors/HealthController.h"
#include "actors/Tower.h"
#include "app/GameHost.h"
#include "engine/scene/Runtime.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "hud/BlueCharactersUIController.h"
#include "interaction/CoinManager.h"
#include "interaction/TurretSlot.h"

namespace flingkeep {
namespace {
// Reads the scene without side effects: no singleton caches, no log lines.
void AddGameKeys(const engine::Runtime& runtime, engine::Json& report)
{
    if (const LevelManager* levels = runtime.FindFirst<LevelManager>()) {
        report["level_index"] = levels->CurrentLevelIndex();
    }
    if (const GameManager* game = runtime.FindFirst<GameManager>()) {
        report["game_state"] = GameManager::StateName(game->State());
        report["levels_won"] = game->LevelsWon();
        report["levels_lost"] = game->LevelsLost();
    }
    if (const Tower* tower = runtime.FindFirst<Tower>()) {
        // The key needs both a tower and its health controller; with either one absent, tower_hp
        // is left out.
        if (const HealthController* health = tower->GetHealthController()) {
            report["tower_hp"] = health->CurrentHealth();
        }
    }
    if (const CoinManager* coins = runtime.FindFirst<CoinManager>()) {
        report["coins"] = coins->CoinsCount();
        report["turrets_bought"] = TurretSlot::BoughtCount();
    }
    // A level manager is required here so that a level with no enemies left reports 0, while a
    // scene without levels has no such key.
    if (runtime.FindFirst<LevelManager>() != nullptr) {
        int alive = 0;
        for (const Enemy* enemy : runtime.FindAll<Enemy>()) {
            // Friendly characters carry an Enemy component with isEnemy false, so the flag keeps
            // them out of the count.
            if (enemy->isEnemy && !enemy->IsKilled()) ++alive;
        }
        report["enemies_alive"] = alive;
    }
    if (const BlueCharactersUIController* friends = runtime.FindFirst<BlueCharactersUIController>()) {
        report["friends_saved"] = friends->SavedInRun();
        report["friends_lost"] = friends->LostInRun();
    }
}
}  // namespace

void AddGameReport(GameHost& host)
{
    host.AddReportContributor(AddGameKeys);
}

}  // namespace flingkeep
