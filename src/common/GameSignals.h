#pragma once
// GameSignals: the game's signals that cross layers, one hub per runtime. The layers
// below raise them (a character or the tower is hit, a friendly character dies, the
// tower collapses, the finger grabs, a coin arrives); the layers above subscribe when they are created. The level flow's
// four events live here too: the game manager raises them, and the input and the
// characters listen without knowing the flow. Subscribers are called synchronously, in
// subscription order.
//
//     GameSignals::Current().HitEvent.Raise();                                    // raiser
//     GameSignals::Current().HitEvent.Subscribe(this, &VibrationManager::OnHitSignal);  // listener

#include "engine/core/Event.h"

#include <functional>
#include <vector>

namespace engine {
class Runtime;
}

namespace common {

class GameSignals {
public:
    // The hub of the current runtime / of `runtime`.
    static GameSignals& Current();
    static GameSignals& Of(engine::Runtime& runtime);

    // The level flow, with the zero-based index of the level concerned.
    engine::Event<int> LevelStartEvent;
    engine::Event<int> LevelFailEvent;
    engine::Event<int> LevelRestartEvent;
    engine::Event<int> LevelCompletedEvent;

    // A character or the tower took damage.
    engine::Event<> HitEvent;
    // A friendly character died.
    engine::Event<> BlueCharacterDiedEvent;
    // A friendly character reached the tower.
    engine::Event<> BlueCharacterSavedEvent;
    // The player lost the level by an action of the game (the tower collapsed).
    engine::Event<> WrongActionEvent;

    // Moments the player hears. The finger picked an item up / let it go (with the release
    // speed, units per second).
    engine::Event<> ItemGrabbedEvent;
    engine::Event<float> ItemReleasedEvent;
    // A flung or falling character took a hurting blow: from the ground, a ramp or another
    // character (HardHitEvent), or from a wall (WallHitEvent).
    engine::Event<> HardHitEvent;
    engine::Event<> WallHitEvent;
    // An enemy died.
    engine::Event<> EnemyDiedEvent;
    // A coin reached the counter.
    engine::Event<> CoinCollectedEvent;
    // A turret fired; a turret was bought.
    engine::Event<> TurretShotEvent;
    engine::Event<> TurretBoughtEvent;
    // The game was paused (true) or resumed (false); raised by the game's pause once per change.
    engine::Event<bool> GamePausedEvent;

    // The one-based number of the level being played, read from the oldest source still
    // set; 1 while there is none.
    int CurrentLevelNumber() const;
    // Whether a level is being played (after the first touch, before its end); the game
    // manager keeps it, the characters that wait for the start read it.
    bool IsGameStarted() const { return _gameStarted; }
    void SetGameStarted(bool started) { _gameStarted = started; }
    // Whether the game is paused: its simulation stands still (the game's pause keeps it).
    bool IsGamePaused() const { return _gamePaused; }
    void SetGamePaused(bool paused) { _gamePaused = paused; }
    // Whether the level is held (a lesson waits for its tap): the waves wait before their
    // next character and the friendly characters stand still, while the rest plays on.
    bool IsLevelHeld() const { return _levelHeld; }
    void SetLevelHeld(bool held) { _levelHeld = held; }

    // A level manager tells where its zero-based current level index is read, and takes
    // it back when it goes.
    void SetCurrentLevelSource(const void* owner, std::function<int()> currentLevelIndex);
    void ClearCurrentLevelSource(const void* owner);

private:
    struct LevelSource {
        const void* owner;
        std::function<int()> currentLevelIndex;
    };
    std::vector<LevelSource> _levelSources;
    bool _gameStarted = false;
    bool _gamePaused = false;
    bool _levelHeld = false;
};

}  // namespace common

using common::GameSignals;
