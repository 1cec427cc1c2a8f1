/*
 * Forwards the game manager's start, fail and completed events to the publisher SDK. The events
 * carry zero-based indices and each handler adds one, so index 0 is reported as level 1.
 */
#include "flow/LevelPublisherReporter.h"

#include "engine/core/Log.h"
#include "engine/platform/PublisherSdk.h"
#include "flow/GameManager.h"

void LevelPublisherReporter::OnStart()
{
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        engine::Log::Warning("LevelPublisherReporter: there is no GameManager to report on");
        // The manager is looked up only here, so without one this component reports nothing later
        // either.
        return;
    }
    game->LevelStartEvent.Subscribe(this, &LevelPublisherReporter::OnLevelStart);
    game->LevelFailEvent.Subscribe(this, &LevelPublisherReporter::OnLevelFail);
    game->LevelCompletedEvent.Subscribe(this, &LevelPublisherReporter::OnLevelCompleted);
}

void LevelPublisherReporter::OnLevelStart(int levelIndex)
{
    engine::PublisherSdk::LevelStarted(levelIndex + 1);
}
void LevelPublisherReporter::OnLevelFail(int levelIndex)
{
    engine::PublisherSdk::LevelFailed(levelIndex + 1);
}
void LevelPublisherReporter::OnLevelCompleted(int levelIndex)
{
    engine::PublisherSdk::LevelCompleted(levelIndex + 1);
}
