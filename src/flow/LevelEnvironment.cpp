/*
 * Links one level instance's enemy spawner and tower to the rest of the flow. OnCreate subscribes
 * to the spawner and the game manager, and Init sets the spawner going. Progress is passed on at
 * once, but the last kill starts a routine that plays the victory show and reports completion
 * after a wait. A failure sets _isLost, which that routine reads when it wakes.
 */
#include "flow/LevelEnvironment.h"

#include "actors/EnemySpawner.h"
#include "actors/Tower.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "flow/GameManager.h"
#include "flow/WinAnimPlayer.h"
#include "interaction/Coin.h"

void LevelEnvironment::Reflect(engine::Fields& f)
{
    f("_tower", _tower)("_blueCharacterCount", _blueCharacterCount)("_enemySpawner", _enemySpawner);
}

void LevelEnvironment::OnCreate()
{
    _towerComponent = _tower ? _tower->GetComponent<::Tower>() : nullptr;
    _gameManager = GameManager::Instance();

    if (GameManager* game = _gameManager.Get()) {
        game->LevelFailEvent.Subscribe(this, &LevelEnvironment::OnLevelFailed);
    }
    if (EnemySpawner* spawner = _enemySpawner.Get()) {
        spawner->AllEnemiesKilledEvent.Subscribe(this, &LevelEnvironment::OnAllEnemiesKilled);
        spawner->ProgressUpdatedEvent.Subscribe(this, &LevelEnvironment::OnProgressUpdated);
    } else {
        engine::Log::Warning("LevelEnvironment on '{}' has no enemy spawner; the level can never be won",
                             Owner().Path());
    }
}

void LevelEnvironment::OnDestroy()
{
    if (GameManager* game = _gameManager.Get()) {
        game->LevelFailEvent.Unsubscribe(this, &LevelEnvironment::OnLevelFailed);
    }
}

float LevelEnvironment::LevelProgress() const
{
    const EnemySpawner* spawner = _enemySpawner.Get();
    // Without a spawner or enemies the ratio is 0, which also avoids dividing by zero; 3 dead of
    // 12 gives 0.25.
    if (spawner == nullptr || spawner->TotalEnemyCount() <= 0) return 0.0f;
    return static_cast<float>(spawner->DeadEnemyCount()) / static_cast<float>(spawner->TotalEnemyCount());
}

int LevelEnvironment::BlueCharacterCount() const
{
    const EnemySpawner* spawner = _enemySpawner.Get();
    return _blueCharacterCount + (spawner != nullptr ? spawner->BlueCharactersToSpawn() : 0);
}

void LevelEnvironment::Init()
{
    if (EnemySpawner* spawner = _enemySpawner.Get()) spawner->StartLevel();
}

void LevelEnvironment::OnLevelFailed(int /*levelIndex*/)
{
    // Only the spawner's routines are stopped below, so a victory routine already waiting here
    // still runs on and needs this flag.
    _isLost = true;
    // No further wave starts and no further character appears; those spawned stay.
    if (EnemySpawner* spawner = _enemySpawner.Get()) spawner->StopAllRoutines();
}

void LevelEnvironment::OnProgressUpdated(float progress)
{
    ProgressUpdatedEvent.Raise(progress);
}

void LevelEnvironment::OnAllEnemiesKilled()
{
    StartRoutine(DelayedOnAllEnemiesKilled());
}

engine::Coroutine LevelEnvironment::DelayedOnAllEnemiesKilled()
{
    if (::Tower* tower = _towerComponent.Get()) tower->PlayFirework();
    if (WinAnimPlayer* winPlayer = WinAnimPlayer::Instance()) winPlayer->Play();
    // The wait runs even when there is no tower or win player to show anything.
    co_await engine::Wait::Seconds(VictoryShowSeconds);
    _isWon = !_isLost;  // a level lost in the meantime stays lost (its report is dropped)
    if (_isWon) CollectCoins();
    // Raised for a lost level too; only _isWon and the coins depend on _isLost. The coins are
    // collected before any listener hears of the completion.
    LevelCompletedEvent.Raise();
}

void LevelEnvironment::CollectCoins()
{
    for (Coin* coin : Owner().FindAllInChildren<Coin>(false)) {
        coin->Collect();
    }
}
