#include "common/GameSignals.h"

#include "engine/scene/Runtime.h"

namespace common {

GameSignals& GameSignals::Current()
{
    return engine::Runtime::Current().ClassState<GameSignals>();
}

int GameSignals::CurrentLevelNumber() const
{
    return _currentLevelIndex ? _currentLevelIndex() + 1 : 1;
}

void GameSignals::SetCurrentLevelSource(const void* owner, std::function<int()> currentLevelIndex)
{
    if (_levelSourceOwner != nullptr) return;
    _levelSourceOwner = owner;
    _currentLevelIndex = std::move(currentLevelIndex);
}

void GameSignals::ClearCurrentLevelSource(const void* owner)
{
    if (owner != _levelSourceOwner) return;
    _levelSourceOwner = nullptr;
    _currentLevelIndex = nullptr;
}

}  // namespace common
