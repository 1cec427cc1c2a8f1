#pragma once
// LevelCompleteDetector: the one scene-wide point through which the current level's
// progress, completion and failure reach the level manager. Reports are passed on only
// while a level is being played, so a level ends at most once.

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/LevelData.h"

class GameManager;
class LevelEnvironment;

class LevelCompleteDetector : public Singleton<LevelCompleteDetector> {
public:
    engine::Event<float> LevelProgressUpdateEvent;
    engine::Event<> LevelCompletedEvent;
    engine::Event<> LevelFailedEvent;

    // Points the detector at a new level instance (called by the level manager).
    void Init(const LevelData& levelData, LevelEnvironment* spawnedLevelEnvironment);
    // The level is lost (tower destroyed, or the last friendly character dead); dropped
    // while no level is being played.
    void OnWrongAction();
    // Does nothing; called when the old level is unloaded.
    void Reset();
    // Editor buttons: raise the events without the started check.
    void TestFailEvent();
    void TestCompleteEvent();
    void TestProgressEvent();

    // The level instance given by the last Init.
    LevelEnvironment* SpawnedLevelEnvironment() const { return _spawnedLevelEnvironment.Get(); }

    // Registers as the instance, listens to the game manager's level start and (as the
    // instance) to the wrong actions of the runtime's GameSignals.
    void OnCreate() override;
    // Authored: "_gameManager" (the scene's game manager when left empty); the three Test
    // methods.
    void Reflect(engine::Fields& f) override;

private:
    void OnLevelStarted(int levelIndex);
    void OnProgressUpdated(float progress);
    void OnLevelCompleted();
    bool IsGameStarted() const;

    engine::Ref<GameManager> _gameManager;
    engine::Ref<LevelEnvironment> _spawnedLevelEnvironment;
};
