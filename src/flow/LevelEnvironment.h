#pragma once
// LevelEnvironment: the root of a level instance. It holds the level's tower and wave
// spawner, turns the death of the last enemy into the victory show (fireworks, win
// particles, 4 s) followed by LevelCompletedEvent, sends the won level's coins to the
// counter, and stops the spawner when the level is lost.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/SceneObject.h"

class EnemySpawner;
class GameManager;
class Tower;

class LevelEnvironment : public engine::Component {
public:
    // The spawner's progress, passed on.
    engine::Event<float> ProgressUpdatedEvent;
    // The level is won (4 s after the last enemy died).
    engine::Event<> LevelCompletedEvent;

    // Seconds between the last enemy's death and LevelCompletedEvent.
    static constexpr float VictoryShowSeconds = 4.0f;

    // The level's tower object.
    engine::SceneObject* Tower() const { return _tower.Get(); }
    // The Tower component on it (taken on creation).
    ::Tower* TowerComponent() const { return _towerComponent.Get(); }
    // The level's wave spawner.
    EnemySpawner* Spawner() const { return _enemySpawner.Get(); }
    // Dead enemies divided by all enemies of the spawner's waves.
    float LevelProgress() const;
    // Friendly characters of the level: placed by hand plus those the waves spawn.
    int BlueCharacterCount() const;
    // Starts the spawner's waves.
    void Init();
    // True once the victory show has ended and the level is won.
    bool IsWon() const { return _isWon; }
    // Every coin of the level not yet on its way to the counter (in the air or on the
    // ground) is sent there: done when the victory show ends, and again when a won level
    // is unloaded, so that no coin of a won level is lost with it.
    void CollectCoins();

    // Takes the tower and the game manager and listens to the loss and the spawner.
    void OnCreate() override;
    // Stops listening to the game manager.
    void OnDestroy() override;
    // Authored: "_tower" (object), "_blueCharacterCount", "_enemySpawner".
    void Reflect(engine::Fields& f) override;

private:
    void OnLevelFailed(int levelIndex);
    void OnAllEnemiesKilled();
    void OnProgressUpdated(float progress);
    engine::Coroutine DelayedOnAllEnemiesKilled();

    engine::Ref<engine::SceneObject> _tower;
    int _blueCharacterCount = 0;
    engine::Ref<EnemySpawner> _enemySpawner;
    engine::Ref<::Tower> _towerComponent;
    engine::Ref<GameManager> _gameManager;
    bool _isWon = false;
    bool _isLost = false;
};
