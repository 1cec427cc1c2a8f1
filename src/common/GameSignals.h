#pragma once
// GameSignals: the game's signals that cross layers, one hub per runtime. The layers
// below raise them (a character or the tower is hit, a friendly character dies, the
// tower collapses); the layers above subscribe when they are created. The level flow's
// four events live here too: the game manager raises them, and the input and the
// characters listen without knowing the flow. Subscribers are called synchronously, in
// subscription order.
//
//     GameSignals::Current().HitEvent.Raise();                                    // raiser
//     GameSignals::Current().HitEvent.Subscribe(this, &VibrationManager::OnHitSignal);  // listener

#include "engine/core/Event.h"

#include <functional>

namespace common {

class GameSignals {
public:
    // The hub of the current runtime.
    static GameSignals& Current();

    // The level flow, with the zero-based index of the level concerned.
    engine::Event<int> LevelStartEvent;
    engine::Event<int> LevelFailEvent;
    engine::Event<int> LevelRestartEvent;
    engine::Event<int> LevelCompletedEvent;

    // A character or the tower took damage.
    engine::Event<> HitEvent;
    // A friendly character died.
    engine::Event<> BlueCharacterDiedEvent;
    // The player lost the level by an action of the game (the tower collapsed).
    engine::Event<> WrongActionEvent;

    // The one-based number of the level being played; 1 while no source is set.
    int CurrentLevelNumber() const;
    // The level manager tells where the zero-based current level index is read. The first
    // source set stays until its owner clears it.
    void SetCurrentLevelSource(const void* owner, std::function<int()> currentLevelIndex);
    void ClearCurrentLevelSource(const void* owner);

private:
    const void* _levelSourceOwner = nullptr;
    std::function<int()> _currentLevelIndex;
};

}  // namespace common

using common::GameSignals;
