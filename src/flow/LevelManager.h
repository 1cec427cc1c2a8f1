#pragma once
// LevelManager: keeps the index of the level being played, stores the index of the next
// level under "CurrentLevel", loads levels from the catalogue and relays a level's
// progress, completion and failure from the completion detector.
//
// It sits on one object with LevelDataProvider, LevelLoader and LevelCompleteDetector.

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Coroutine.h"
#include "flow/LevelData.h"

class LevelCompleteDetector;
class LevelDataProvider;
class LevelEnvironment;
class LevelLoader;

class LevelManager : public Singleton<LevelManager> {
public:
    // Preference key of the zero-based index of the next level to play.
    static constexpr const char* CurrentLevelKey = "CurrentLevel";

    engine::Event<> LevelLoadedEvent;
    // Carries the index of the next level (won index + 1).
    engine::Event<int> LevelUpEvent;
    // Progress of the level being played, 0 to 1.
    engine::Event<float> LevelProgressUpdateEvent;
    engine::Event<> LevelFailedEvent;

    // Zero-based index of the level being played or about to be played.
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    // Written by the game manager when it moves on to the next level.
    void SetCurrentLevelIndex(int index) { _currentLevelIndex = index; }
    // The level instance last created (nullptr before the first, or once destroyed).
    LevelEnvironment* CurrentLevelEnvironment() const { return _currentLevelEnvironment.Get(); }
    const LevelData& CurrentLevelData() const { return _currentLevelData; }
    // The one-based level number: index + 1.
    int GetCurrentLevel() const { return _currentLevelIndex + 1; }
    // True while a LoadLevel sequence runs.
    bool IsLoading() const { return _isLoading; }

    // The loading sequence: destroys the old level, waits 0.1 s, creates the level of
    // `levelIndex` and raises LevelLoadedEvent. Start it on this component:
    //     levelManager.StartRoutine(levelManager.LoadLevel(i));
    // A later LoadLevel supersedes one still waiting, so only one level is ever created.
    engine::Coroutine LoadLevel(int levelIndex);
    // Starts LoadLevel with the current index.
    void LoadCurrentLevel();
    // Advances the current index by one and starts LoadLevel with it.
    void LoadNextLevel();

    // Reads "CurrentLevel" (a damaged value — not an int, negative or past a billion —
    // plays the first level with a warning and stays stored) and listens to the
    // completion detector. It does not register itself: the lookup finds it. It becomes
    // the source of the runtime's GameSignals::CurrentLevelNumber (the oldest level
    // manager there is answers).
    void OnCreate() override;
    // Authored: the three parts on this object (taken from it when left empty); methods
    // LoadCurrentLevel and LoadNextLevel.
    void Reflect(engine::Fields& f) override;

private:
    // Stops being the source of the current level number.
    void OnDestroySpecific() override;
    // The stored "CurrentLevel", or 0 with a warning when it is not a level index.
    static int ReadStoredLevelIndex();
    void OnLevelCompleted();
    void OnLevelProgressUpdate(float ratio);
    void OnLevelFailed();
    void DeleteOldLevelAssets();

    engine::Ref<LevelLoader> _levelLoader;
    engine::Ref<LevelDataProvider> _levelDataProvider;
    engine::Ref<LevelCompleteDetector> _levelCompleteDetector;
    LevelData _currentLevelData;
    engine::Ref<LevelEnvironment> _currentLevelEnvironment;
    int _currentLevelIndex = 0;
    int _loadGeneration = 0;
    bool _isLoading = false;
};
