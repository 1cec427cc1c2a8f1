/*
 * Keeps four independent counters, one per game manager event, and routes each change through
 * Count so that changing and saving stay together. A restart has its own event and counter;
 * whether it also counts as a start depends on what the game manager raises.
 */
#include "framework/analytics/LevelWinInfoProvider.h"

#include "engine/scene/Fields.h"

#include "flow/GameManager.h"
#include "framework/analytics/Counting.h"

namespace TeskWorks::Analytics {

void LevelWinInfoProvider::ReflectFields(engine::Fields& f)
{
    // The game manager is a scene reference and is not persisted; the four counts are.
    f("_gameManager", _gameManager);
    f.Persisted("_levelStartCount", _levelStartCount);
    f.Persisted("_levelWinCount", _levelWinCount);
    f.Persisted("_levelLoseCount", _levelLoseCount);
    f.Persisted("_levelRestartCount", _levelRestartCount);
}

void LevelWinInfoProvider::OnCreate()
{
    if (!_gameManager) {
        _gameManager = GameManager::Instance();
    }
    if (GameManager* game = _gameManager.Get()) {
        game->LevelStartEvent.Subscribe(this, &LevelWinInfoProvider::OnLevelStarted);
        game->LevelCompletedEvent.Subscribe(this, &LevelWinInfoProvider::OnLevelWon);
        game->LevelFailEvent.Subscribe(this, &LevelWinInfoProvider::OnLevelFailed);
        game->LevelRestartEvent.Subscribe(this, &LevelWinInfoProvider::OnLevelRestarted);
    }
}

void LevelWinInfoProvider::OnLevelStarted(int)
{
    Count(_levelStartCount);
}
void LevelWinInfoProvider::OnLevelWon(int)
{
    Count(_levelWinCount);
}
void LevelWinInfoProvider::OnLevelFailed(int)
{
    Count(_levelLoseCount);
}
void LevelWinInfoProvider::OnLevelRestarted(int)
{
    Count(_levelRestartCount);
}

// Takes the counter by reference, so the handlers differ just in the field they pass. A new
// counter needs a field, a Persisted entry and a subscribed handler.
void LevelWinInfoProvider::Count(int& count)
{
    CountOne(count);
    Save(true);
}

}  // namespace TeskWorks::Analytics
