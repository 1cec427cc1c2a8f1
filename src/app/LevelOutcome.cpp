/*
 * Follows the game manager's state from frame to frame and turns it into a list of levels played,
 * each with its end and its length. Observe is a small state machine: it waits for Playing, notes
 * level and time, and stores a result when the state changes. Current, ResultsNow and AddToReport
 * only read what Observe left behind.
 */
#include "app/LevelOutcome.h"

#include "actors/Tower.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

#include <algorithm>
#include <string>

namespace flingkeep {

const char* LevelEndName(LevelEnd end)
{
    switch (end) {
    case LevelEnd::Won:
        return "won";
    case LevelEnd::TowerFell:
        return "tower fell";
    case LevelEnd::FriendsLost:
        return "friends lost";
    case LevelEnd::OutOfTime:
        return "ran out of time";
    case LevelEnd::Stalled:
        return "stalled";
    case LevelEnd::Left:
        return "left";
    }
    return "?";
}

LevelEnd LossCause(const engine::Runtime& runtime)
{
    const Tower* tower = runtime.FindFirst<Tower>();
    // A scene without a tower also counts as friends lost.
    return tower != nullptr && tower->IsDestroyed() ? LevelEnd::TowerFell : LevelEnd::FriendsLost;
}

void LevelOutcomeLog::Observe(const engine::Runtime& runtime)
{
    // Game time: it stands still while the game is paused (time scale 0) or in the background.
    _now = runtime.Clock().time;
    const GameManager* game = runtime.FindFirst<GameManager>();
    // Without a game manager the state counts as Loading, so a level in play when the manager
    // disappears ends as Left.
    const GameManager::FlowState state = game != nullptr ? game->State() : GameManager::FlowState::Loading;
    if (!_playing) {
        if (state != GameManager::FlowState::Playing) return;
        const LevelManager* levels = runtime.FindFirst<LevelManager>();
        _playing = true;
        // Level 0 stands for a level whose manager was not found, since real levels count from 1.
        _level = levels != nullptr ? levels->CurrentLevelIndex() + 1 : 0;
        _start = _now;
        _stallReported = false;
        return;
    }
    std::optional<LevelEnd> end;
    if (state == GameManager::FlowState::Won) {
        end = LevelEnd::Won;
    } else if (state == GameManager::FlowState::Lost) {
        end = LossCause(runtime);
    } else if (state != GameManager::FlowState::Playing) {
        end = LevelEnd::Left;
    }
    if (end) {
        // The stall flag is independent of the end: with the limit at 240 s, a level won after 250
        // s is stored as Won and stalled.
        _results.push_back({_level, *end, _now - _start, _now - _start > _stallSeconds});
        _playing = false;
        return;
    }
    // Reaching the limit exactly is not yet a stall, and the flag holds the warning to one per
    // level.
    if (!_stallReported && _now - _start > _stallSeconds) {
        _stallReported = true;
        engine::Log::Warning("level " + std::to_string(_level) + " has been played for " +
                             std::to_string(static_cast<int>(_stallSeconds)) + " s without ending: stalled");
    }
}

std::optional<LevelResult> LevelOutcomeLog::Current() const
{
    if (!_playing) return std::nullopt;
    const double seconds = _now - _start;
    const bool stalled = seconds > _stallSeconds;
    return LevelResult{_level, stalled ? LevelEnd::Stalled : LevelEnd::OutOfTime, seconds, stalled};
}

std::vector<LevelResult> LevelOutcomeLog::ResultsNow() const
{
    // The level in play is added to a copy, so asking during the run never puts an unfinished
    // level into the log.
    std::vector<LevelResult> results = _results;
    if (const std::optional<LevelResult> current = Current()) results.push_back(*current);
    return results;
}

void LevelOutcomeLog::AddToReport(engine::Json& report) const
{
    engine::Json list = engine::Json::array();
    int stalled = 0;
    double longest = 0;
    for (const LevelResult& r : ResultsNow()) {
        engine::Json entry = engine::Json::object();
        entry["level"] = r.level;
        entry["end"] = LevelEndName(r.end);
        entry["seconds"] = r.seconds;
        entry["stalled"] = r.stalled;
        list.push_back(std::move(entry));
        stalled += r.stalled ? 1 : 0;
        longest = std::max(longest, r.seconds);
    }
    report["level_results"] = std::move(list);
    report["stalled_levels"] = stalled;
    report["longest_level_seconds"] = longest;
}

}  // namespace flingkeep
