/*
 * Stands between the current level and the listeners of its three events, and acts as a gate. Init
 * ties it to a level instance, the game manager's start signal sets that level's spawner going,
 * and later reports pass only while IsGameStarted holds. Once the game manager clears its flag on
 * the first ending, later ones are dropped.
 */
#include "flow/LevelCompleteDetector.h"

#include "actors/EnemySpawner.h"
#include "common/GameSignals.h"
#include "engine/scene/Fields.h"
#include "flow/GameManager.h"
#include "flow/LevelEnvironment.h"

void LevelCompleteDetector::Reflect(engine::Fields& f)
{
    f("_gameManager", _gameManager);
    f.Method("TestFailEvent", [this] { TestFailEvent(); });
    f.Method("TestCompleteEvent", [this] { TestCompleteEvent(); });
    f.Method("TestProgressEvent", [this] { TestProgressEvent(); });
}

void LevelCompleteDetector::OnCreate()
{
    Singleton<LevelCompleteDetector>::OnCreate();
    // Only the registered instance listens, so a duplicate detector cannot report the same wrong
    // action twice.
    if (Instance() == this) {
        GameSignals::Current().WrongActionEvent.Subscribe(this, &LevelCompleteDetector::OnWrongAction);
    }
    // An authored reference takes precedence over the singleton.
    if (!_gameManager) _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get()) {
        game->LevelStartEvent.Subscribe(this, &LevelCompleteDetector::OnLevelStarted);
    }
}

void LevelCompleteDetector::Init(const LevelData& /*levelData*/, LevelEnvironment* spawnedLevelEnvironment)
{
    // Stored before the null test, so a null argument also lets go of the previous level.
    _spawnedLevelEnvironment = spawnedLevelEnvironment;
    if (spawnedLevelEnvironment == nullptr) return;
    spawnedLevelEnvironment->LevelCompletedEvent.Subscribe(this, &LevelCompleteDetector::OnLevelCompleted);
    spawnedLevelEnvironment->ProgressUpdatedEvent.Subscribe(this, &LevelCompleteDetector::OnProgressUpdated);
}

bool LevelCompleteDetector::IsGameStarted() const
{
    const GameManager* game = _gameManager.Get();
    // Without a game manager no level counts as being played, so the gated reports are dropped.
    return game != nullptr && game->IsGameStarted();
}

void LevelCompleteDetector::OnLevelStarted(int /*levelIndex*/)
{
    // The waves begin with the player's first touch. A start without a level (it failed
    // to load, or is already gone) has nothing to start.
    LevelEnvironment* environment = _spawnedLevelEnvironment.Get();
    // A level waiting for destruction can still be reached through the reference, hence the second
    // test.
    if (environment == nullptr || environment->Owner().IsMarkedForDestruction()) return;
    if (EnemySpawner* spawner = environment->Spawner()) spawner->StartLevel();
}

void LevelCompleteDetector::OnProgressUpdated(float progress)
{
    if (IsGameStarted()) LevelProgressUpdateEvent.Raise(progress);
}

void LevelCompleteDetector::OnLevelCompleted()
{
    if (IsGameStarted()) LevelCompletedEvent.Raise();
}

void LevelCompleteDetector::OnWrongAction()
{
    // Wrong actions come from a runtime-wide signal, not from the level, so they may arrive before
    // the start or after the end.
    if (IsGameStarted()) LevelFailedEvent.Raise();
}

void LevelCompleteDetector::Reset() {}

void LevelCompleteDetector::TestFailEvent()
{
    // Skips the started check, so it works in any state of the flow.
    LevelFailedEvent.Raise();
}
void LevelCompleteDetector::TestCompleteEvent()
{
    LevelCompletedEvent.Raise();
}
void LevelCompleteDetector::TestProgressEvent()
{
    LevelProgressUpdateEvent.Raise(0.5f);
}
