/*
 * Fetches the signal hub that belongs to a runtime and keeps the list of level sources, whose
 * oldest entry answers for the level number.
 */
#include "common/GameSignals.h"

#include "engine/scene/Runtime.h"

namespace common {

GameSignals& GameSignals::Current()
{
    return Of(engine::Runtime::Current());
}

GameSignals& GameSignals::Of(engine::Runtime& runtime)
{
    return runtime.ClassState<GameSignals>();
}

int GameSignals::CurrentLevelNumber() const
{
    // The source is called on each request; an index of 4 gives level 5.
    return _levelSources.empty() ? 1 : _levelSources.front().currentLevelIndex() + 1;
}

void GameSignals::SetCurrentLevelSource(const void* owner, std::function<int()> currentLevelIndex)
{
    // Removing the owner's earlier entry keeps one per owner, and an owner that sets its source
    // again moves to the end of the list.
    ClearCurrentLevelSource(owner);
    _levelSources.push_back({owner, std::move(currentLevelIndex)});
}

void GameSignals::ClearCurrentLevelSource(const void* owner)
{
    std::erase_if(_levelSources, [owner](const LevelSource& source) { return source.owner == owner; });
}

}  // namespace common
