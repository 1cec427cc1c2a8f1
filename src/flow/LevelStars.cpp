/*
 * Rates each win and keeps the best result per level as a string of digits, indexed by the
 * zero-based level. Load fills that string and the highest level from the preferences before the
 * game signals are subscribed. A level start clears the count of saved friends, each rescue raises
 * it, and completion turns it and the tower's health into stars. RecordWin then merges them into
 * the record and saves, and only afterwards is StarsEarnedEvent raised.
 */
#include "flow/LevelStars.h"

#include "actors/HealthController.h"
#include "actors/Tower.h"
#include "common/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "flow/LevelEnvironment.h"
#include "flow/LevelManager.h"

#include <algorithm>
#include <optional>

namespace {
// The same limit the level manager puts on a stored level index.
constexpr int kMaxLevelIndex = 1'000'000'000;
constexpr float kTwoStarHealth = 0.5f;
constexpr float kThreeStarHealth = 0.9f;

// Keeps a log line readable when the stored text is long: 41 characters become the first 40 and
// three dots.
std::string Shortened(const std::string& text)
{
    constexpr std::size_t kShown = 40;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
}
}  // namespace

int LevelStars::StarsForWin(float towerHealth, bool everyFriendSaved)
{
    // The strictest case comes first and both limits are inclusive: health 0.9 with every friend
    // saved gives 3, while 0.95 with one friend missing falls through to 2.
    if (towerHealth >= kThreeStarHealth && everyFriendSaved) return 3;
    if (towerHealth >= kTwoStarHealth) return 2;
    return 1;
}

void LevelStars::OnCreate()
{
    Singleton<LevelStars>::OnCreate();
    Load();
    GameSignals& signals = GameSignals::Current();
    signals.LevelStartEvent.Subscribe(this, &LevelStars::OnLevelStart);
    signals.LevelCompletedEvent.Subscribe(this, &LevelStars::OnLevelCompleted);
    signals.BlueCharacterSavedEvent.Subscribe(this, &LevelStars::OnFriendSaved);
}

void LevelStars::Load()
{
    using engine::PreferenceKind;
    using engine::Preferences;
    _stars.clear();
    const std::optional<PreferenceKind> kind = Preferences::KindOf(StarsKey);
    if (kind && *kind != PreferenceKind::String) {
        engine::Log::Warning("Stored \"{}\" is not a text of stars; every level counts as having none", StarsKey);
    } else if (kind) {
        const std::string stored = Preferences::GetString(StarsKey);
        int damaged = 0;
        // Entries past MaxStarredLevels are dropped here and added to the damaged count below.
        for (std::size_t i = 0; i < stored.size() && i < static_cast<std::size_t>(MaxStarredLevels); ++i) {
            const char c = stored[i];
            const bool valid = c >= '0' && c <= '0' + MaxStars;
            if (!valid) ++damaged;
            // A damaged character is replaced, not skipped, so later digits keep their level
            // index: "3x1" loads as "301" with one damaged entry.
            _stars.push_back(valid ? c : '0');
        }
        if (damaged > 0 || stored.size() > static_cast<std::size_t>(MaxStarredLevels)) {
            engine::Log::Warning(
                "Stored \"{}\" (\"{}\") has {} damaged entries; they count as no stars, the other levels keep theirs",
                StarsKey, Shortened(stored), damaged + static_cast<int>(stored.size() - _stars.size()));
        }
    }

    int highest = 0;
    const std::optional<PreferenceKind> highestKind = Preferences::KindOf(HighestLevelKey);
    if (highestKind && *highestKind != PreferenceKind::Int) {
        engine::Log::Warning("Stored \"{}\" is not a level index; the levels won and the current level count instead",
                             HighestLevelKey);
    } else if (highestKind) {
        const int stored = Preferences::GetInt(HighestLevelKey);
        if (stored >= 0 && stored <= kMaxLevelIndex) {
            highest = stored;
        } else {
            engine::Log::Warning("Stored \"{}\" is {}, which is not a level index; the levels won and the current "
                                 "level count instead",
                                 HighestLevelKey, stored);
        }
    }
    // Progress from before the map (or a damaged entry) is rebuilt from what else is known.
    const std::size_t lastWon = _stars.find_last_not_of('0');
    // Winning a level opens the one after it: in "3200" the last won index is 1, so the highest
    // level becomes at least 2.
    if (lastWon != std::string::npos) highest = std::max(highest, static_cast<int>(lastWon) + 1);
    _highestLevel = std::min(highest, kMaxLevelIndex);
}

void LevelStars::OnStart()
{
    // The level manager has read the current level by now: the level about to be played
    // is reached.
    if (const LevelManager* levels = LevelManager::Instance()) MarkReached(levels->CurrentLevelIndex());
}

int LevelStars::Stars(int levelIndex) const
{
    // The string ends at the last level recorded, so an index beyond it simply has no stars.
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= _stars.size()) return 0;
    return _stars[static_cast<std::size_t>(levelIndex)] - '0';
}

int LevelStars::TotalStars() const
{
    int total = 0;
    for (const char c : _stars) total += c - '0';
    return total;
}

int LevelStars::RecordWin(int levelIndex, int stars)
{
    if (levelIndex < 0) return 0;
    stars = std::clamp(stars, 0, MaxStars);
    // Set before the comparison with the record, so a weaker replay still reports its own stars.
    _lastWinStars = stars;
    if (levelIndex < MaxStarredLevels && stars > Stars(levelIndex)) {
        if (_stars.size() <= static_cast<std::size_t>(levelIndex)) {
            // Levels skipped on the way are filled with '0': one star for index 4 turns "32" into
            // "32001".
            _stars.resize(static_cast<std::size_t>(levelIndex) + 1, '0');
        }
        _stars[static_cast<std::size_t>(levelIndex)] = static_cast<char>('0' + stars);
        engine::Preferences::SetString(StarsKey, _stars);
    }
    MarkReached(std::min(levelIndex + 1, kMaxLevelIndex));
    engine::Preferences::SetInt(HighestLevelKey, _highestLevel);
    // One save, after both values are set, makes the stars and the highest level durable together.
    engine::Preferences::Save();
    return Stars(levelIndex);
}

void LevelStars::MarkReached(int levelIndex)
{
    // Only ever raises the value, so replaying an earlier level leaves the map's progress alone.
    if (levelIndex <= _highestLevel) return;
    _highestLevel = std::min(levelIndex, kMaxLevelIndex);
}

void LevelStars::OnLevelStart(int levelIndex)
{
    _friendsSaved = 0;
    MarkReached(levelIndex);
}

void LevelStars::OnLevelCompleted(int levelIndex)
{
    const int friends = FriendsInLevel();
    // A level without friends compares 0 >= 0, which counts as everyone saved.
    const int stars = StarsForWin(TowerHealth(), _friendsSaved >= friends);
    RecordWin(levelIndex, stars);
    // Carries the stars of this win, which may be fewer than the best that RecordWin kept.
    StarsEarnedEvent.Raise(levelIndex, stars);
}

float LevelStars::TowerHealth()
{
    const LevelManager* levels = LevelManager::Instance();
    LevelEnvironment* level = levels != nullptr ? levels->CurrentLevelEnvironment() : nullptr;
    const Tower* tower = level != nullptr ? level->Owner().FindInChildren<Tower>(true) : nullptr;
    const HealthController* health = tower != nullptr ? tower->GetHealthController() : nullptr;
    // A missing manager, level, tower or health controller counts as full health, so it never
    // costs the player stars.
    return health != nullptr ? health->Percent() : 1.0f;
}

int LevelStars::FriendsInLevel()
{
    const LevelManager* levels = LevelManager::Instance();
    const LevelEnvironment* level = levels != nullptr ? levels->CurrentLevelEnvironment() : nullptr;
    return level != nullptr ? level->BlueCharacterCount() : 0;
}
