/*
 * Registers two contributors on the host, through which the state of the scene becomes keys of the
 * run report and, by way of GameKeys, of the progress line. AddGameKeys looks up each component in
 * the runtime it is given and writes keys only for those it finds. A scene without a tower or a
 * coin manager therefore gives a report without their keys, not one with zeros. The second
 * contributor adds the level results that the host has logged over the run.
 */
#include "app/GameReport.h"

#include "actors/Enemy.h"
#include "actors/HealthController.h"
#include "actors/Tower.h"
#include "app/GameHost.h"
#include "engine/scene/Runtime.h"
#include "engine/audio/Audio.h"
#include "flow/GameManager.h"
#include "flow/GamePause.h"
#include "flow/LevelManager.h"
#include "flow/LevelStars.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/TotalPlayedSessionCounteProvider.h"
#include "hud/BlueCharactersUIController.h"
#include "hud/LessonPanel.h"
#include "hud/LessonTooltip.h"
#include "interaction/CoinManager.h"
#include "interaction/TurretSlot.h"

namespace flingkeep {
namespace {
// Reads the scene without side effects: no singleton caches, no log lines.
void AddGameKeys(const engine::Runtime& runtime, engine::Json& report)
{
    // The index goes out as it is, while level_results counts from one: index 0 here and level 1
    // there are the same level.
    if (const LevelManager* levels = runtime.FindFirst<LevelManager>()) {
        report["level_index"] = levels->CurrentLevelIndex();
    }
    if (const GameManager* game = runtime.FindFirst<GameManager>()) {
        report["game_state"] = GameManager::StateName(game->State());
        report["levels_won"] = game->LevelsWon();
        report["levels_lost"] = game->LevelsLost();
    }
    if (const Tower* tower = runtime.FindFirst<Tower>()) {
        if (const HealthController* health = tower->GetHealthController()) {
            report["tower_hp"] = health->CurrentHealth();
        }
    }
    if (const CoinManager* coins = runtime.FindFirst<CoinManager>()) {
        report["coins"] = coins->CoinsCount();
        report["turrets_bought"] = TurretSlot::BoughtCount();
    }
    // The analytics totals kept across launches.
    if (const auto* sessions = runtime.FindFirst<TeskWorks::Analytics::TotalPlayedSessionCounteProvider>()) {
        report["sessions_played"] = sessions->SessionsPlayed();
    }
    if (const auto* time = runtime.FindFirst<TeskWorks::Analytics::InGameTimeProvider>()) {
        report["in_game_seconds"] = time->TotalInGameTime();
    }
    // The level manager marks a scene in which levels are played, so a count of 0 means no enemy
    // is left, and a missing key means the question does not arise.
    if (runtime.FindFirst<LevelManager>() != nullptr) {
        int alive = 0;
        for (const Enemy* enemy : runtime.FindAll<Enemy>()) {
            // Friendly characters carry an Enemy too, with isEnemy false. Three enemies, one of
            // them killed, and two friends give 2.
            if (enemy->isEnemy && !enemy->IsKilled()) ++alive;
        }
        report["enemies_alive"] = alive;
    }
    if (const BlueCharactersUIController* friends = runtime.FindFirst<BlueCharactersUIController>()) {
        report["friends_saved"] = friends->SavedInRun();
        report["friends_lost"] = friends->LostInRun();
    }
    if (const GamePause* pause = runtime.FindFirst<GamePause>()) {
        report["paused"] = pause->IsPaused();
    }
    if (const LessonPanel* lessons = runtime.FindFirst<LessonPanel>()) {
        // The lesson waiting for its tap, or "" when none is open.
        const LessonTooltip* open = runtime.FindFirst<LessonTooltip>();
        report["lesson_open"] = lessons->IsOpen() && open != nullptr && open->IsShowing() ? open->LessonKey() : "";
    }
    if (const LevelStars* stars = runtime.FindFirst<LevelStars>()) {
        // The best stars of every level reached, first level first.
        engine::Json perLevel = engine::Json::array();
        // The highest level is a zero-based index and belongs to the list: 4 gives five entries
        // and a levels_reached of 5. Past MaxStarredLevels the list stops growing, while
        // levels_reached goes on.
        for (int level = 0; level <= stars->HighestLevelReached() && level < LevelStars::MaxStarredLevels; ++level) {
            perLevel.push_back(stars->Stars(level));
        }
        report["levels_reached"] = stars->HighestLevelReached() + 1;
        report["stars"] = std::move(perLevel);
        report["stars_total"] = stars->TotalStars();
        report["last_win_stars"] = stars->LastWinStars();
    }
    // The volumes are read from static functions and need no component, so the pause object
    // decides whether they belong in the report.
    if (runtime.FindFirst<GamePause>() != nullptr) {
        report["music_volume"] = engine::Audio::MusicVolume();
        report["effects_volume"] = engine::Audio::EffectsVolume();
    }
}
}  // namespace

void AddGameReport(GameHost& host)
{
    host.AddReportContributor(AddGameKeys);
    // The lambda keeps a reference to the host that stores it, so the log is read afresh each time
    // a report is made.
    host.AddReportContributor([&host](const engine::Runtime& runtime, engine::Json& report) {
        if (runtime.FindFirst<GameManager>() != nullptr) host.LevelOutcomes().AddToReport(report);
    });
}

}  // namespace flingkeep
