#pragma once
// LevelStars: the stars of every level won and the highest level reached, kept in the
// preference store. A win earns
//   1 star  — the level is won;
//   2 stars — won with the tower at 50 % of its hit points or more;
//   3 stars — won with the tower at 90 % or more and every friendly character of the level
//             saved (a level without friends needs the tower alone).
// A level keeps the best stars it was ever won with: a replay never takes stars away.
//
// Stored under new keys, beside "CurrentLevel" (which keeps its meaning):
//   "LevelStars"   text, one digit 0–3 per zero-based level index ("3201": level 1 has
//                  three stars, level 2 two, level 3 none, level 4 one);
//   "HighestLevel" int, the highest zero-based level index reached (never lowered: a level
//                  replayed from the map does not take the map back).
// A damaged entry (a character other than 0–3, a value of the wrong kind) is written to
// the log as a warning and counts as no stars; every other entry and the rest of the
// progress are kept. Each win is stored and made durable at once.

#include "common/Singleton.h"
#include "engine/core/Event.h"

#include <string>

class LevelStars : public Singleton<LevelStars> {
public:
    static constexpr const char* StarsKey = "LevelStars";
    static constexpr const char* HighestLevelKey = "HighestLevel";
    // Stars are kept for level indices below this (the digits of a very long game stay small).
    static constexpr int MaxStarredLevels = 100000;
    static constexpr int MaxStars = 3;

    // The stars a win earns, by the rules above; `towerHealth` is the tower's hit points
    // over its maximum (0–1).
    static int StarsForWin(float towerHealth, bool everyFriendSaved);

    // A level was won: its zero-based index and the stars this win earned (raised once the
    // stars are stored).
    engine::Event<int, int> StarsEarnedEvent;

    // The best stars of zero-based `levelIndex` (0 when never won).
    int Stars(int levelIndex) const;
    // The sum of the stars of every level.
    int TotalStars() const;
    // The highest zero-based level index reached: every level up to it may be played.
    int HighestLevelReached() const { return _highestLevel; }
    // The stars of the last win seen since the scene opened, or -1 before the first.
    int LastWinStars() const { return _lastWinStars; }

    // Keeps `stars` for `levelIndex` when they beat the stored ones, marks the next level
    // reached and stores both at once. Returns the level's best stars.
    int RecordWin(int levelIndex, int stars);
    // Marks `levelIndex` reached (stored at once when it is new).
    void MarkReached(int levelIndex);

    // Reads the store (warning about damaged entries) and listens to the level flow.
    void OnCreate() override;
    // Counts the current level as reached.
    void OnStart() override;

private:
    void Load();
    void OnLevelStart(int levelIndex);
    void OnLevelCompleted(int levelIndex);
    void OnFriendSaved() { ++_friendsSaved; }
    // The tower's hit points over its maximum in the level being played (1 without a tower).
    static float TowerHealth();
    static int FriendsInLevel();

    std::string _stars;
    int _highestLevel = 0;
    int _lastWinStars = -1;
    int _friendsSaved = 0;
};
