#include "flow/LevelManager.h"

#include "actors/EnemySpawner.h"
#include "common/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Fields.h"
#include "flow/LevelCompleteDetector.h"
#include "flow/LevelDataProvider.h"
#include "flow/LevelEnvironment.h"
#include "flow/LevelLoader.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {
// Pause between destroying the old level and creating the new one.
constexpr float kUnloadPauseSeconds = 0.1f;
// Stored indices above this are damaged data (and would overflow when counted on).
constexpr int kMaxStoredLevelIndex = 1'000'000'000;
}  // namespace

void LevelManager::Reflect(engine::Fields& f)
{
    f("_levelLoader", _levelLoader)("_levelDataProvider", _levelDataProvider)("_levelCompleteDetector",
                                                                              _levelCompleteDetector);
    f.Method("LoadCurrentLevel", [this] { LoadCurrentLevel(); });
    f.Method("LoadNextLevel", [this] { LoadNextLevel(); });
}

void LevelManager::OnCreate()
{
    // Replaces the singleton's registration: the manager is found by the lookup.
    _currentLevelIndex = ReadStoredLevelIndex();

    // The three parts sit on this object; the template may leave the references empty.
    if (!_levelLoader) _levelLoader = GetComponent<LevelLoader>();
    if (!_levelDataProvider) _levelDataProvider = GetComponent<LevelDataProvider>();
    if (!_levelCompleteDetector) _levelCompleteDetector = GetComponent<LevelCompleteDetector>();

    if (LevelCompleteDetector* detector = _levelCompleteDetector.Get()) {
        detector->LevelCompletedEvent.Subscribe(this, &LevelManager::OnLevelCompleted);
        detector->LevelProgressUpdateEvent.Subscribe(this, &LevelManager::OnLevelProgressUpdate);
        detector->LevelFailedEvent.Subscribe(this, &LevelManager::OnLevelFailed);
    }
    GameSignals::Current().SetCurrentLevelSource(this, [this] { return _currentLevelIndex; });
}

void LevelManager::OnDestroySpecific()
{
    GameSignals::Current().ClearCurrentLevelSource(this);
}

int LevelManager::ReadStoredLevelIndex()
{
    const std::optional<engine::PreferenceKind> kind = engine::Preferences::KindOf(CurrentLevelKey);
    if (!kind) return 0;
    if (*kind != engine::PreferenceKind::Int) {
        const std::string shown = *kind == engine::PreferenceKind::String
                                      ? "the text \"" + engine::Preferences::GetString(CurrentLevelKey) + "\""
                                      : fmt::format("the real {}", engine::Preferences::GetFloat(CurrentLevelKey));
        engine::Log::Warning("Stored \"{}\" is {}, which is not a level index; playing from the first level",
                             CurrentLevelKey, shown);
        return 0;
    }
    const int stored = engine::Preferences::GetInt(CurrentLevelKey, 0);
    if (stored < 0 || stored > kMaxStoredLevelIndex) {
        engine::Log::Warning("Stored \"{}\" is {}, which is not a level index; playing from the first level",
                             CurrentLevelKey, stored);
        return 0;
    }
    return stored;
}

void LevelManager::OnLevelCompleted()
{
    const int next = _currentLevelIndex + 1;
    // Never store what the next start would refuse: the counter stops at its limit.
    engine::Preferences::SetInt(CurrentLevelKey, std::min(next, kMaxStoredLevelIndex));
    // The win must survive the application being closed on the win screen.
    engine::Preferences::Save();
    LevelUpEvent.Raise(next);
}

void LevelManager::OnLevelProgressUpdate(float ratio)
{
    LevelProgressUpdateEvent.Raise(ratio);
}

void LevelManager::OnLevelFailed()
{
    LevelFailedEvent.Raise();
}

void LevelManager::DeleteOldLevelAssets()
{
    if (LevelLoader* loader = _levelLoader.Get()) loader->UnloadCurrentLevel();
    if (LevelCompleteDetector* detector = _levelCompleteDetector.Get()) detector->Reset();
}

engine::Coroutine LevelManager::LoadLevel(int levelIndex)
{
    const int generation = ++_loadGeneration;
    _isLoading = true;
    DeleteOldLevelAssets();
    co_await engine::Wait::Seconds(kUnloadPauseSeconds);
    // A later LoadLevel has taken over: it creates the level, this one stops here.
    if (generation != _loadGeneration) co_return;

    _currentLevelData = _levelDataProvider ? _levelDataProvider->GetLevelData(levelIndex) : LevelData{};
    LevelEnvironment* environment = nullptr;
    if (LevelLoader* loader = _levelLoader.Get()) {
        environment = loader->LoadLevel(_currentLevelData.levelTemplate.Get());
    }
    _currentLevelEnvironment = environment;
    if (environment == nullptr) {
        // Nothing after this point works without a level: the run ends with the message.
        throw engine::ContentError(fmt::format("Level {} has no level to load: its catalogue entry names no "
                                               "template with a LevelEnvironment at its root",
                                               levelIndex + 1));
    }
    if (EnemySpawner* spawner = environment->Spawner(); spawner != nullptr && _levelDataProvider) {
        spawner->SetRepeatPass(_levelDataProvider->RepeatPass(levelIndex));
    }
    if (LevelCompleteDetector* detector = _levelCompleteDetector.Get()) {
        detector->Init(_currentLevelData, environment);
    }
    _isLoading = false;
    LevelLoadedEvent.Raise();
}

void LevelManager::LoadCurrentLevel()
{
    StartRoutine(LoadLevel(_currentLevelIndex));
}

void LevelManager::LoadNextLevel()
{
    ++_currentLevelIndex;
    StartRoutine(LoadLevel(_currentLevelIndex));
}
