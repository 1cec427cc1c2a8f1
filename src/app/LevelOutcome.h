#pragma once
// LevelOutcome: why each level a run played ended — won, the tower fell, the friendly
// characters were lost, the run ran out of time while it was being played — and whether
// it ran past the stall limit (a level still going after kStallSeconds of play is stalled:
// the game should never let that happen). The balance report and the bot's runs both
// read the game this way, so the two name ends alike.
//
//     LevelOutcomeLog log;
//     ... after every frame: log.Observe(runtime);
//     for (const LevelResult& r : log.ResultsNow()) ... r.level, LevelEndName(r.end), r.seconds

#include "engine/core/Json.h"

#include <optional>
#include <vector>

namespace engine {
class Runtime;
}

namespace flingkeep {

enum class LevelEnd {
    Won,
    TowerFell,
    FriendsLost,
    // The run ended while the level was being played, before the stall limit.
    OutOfTime,
    // The run ended while the level was being played, past the stall limit.
    Stalled,
    // The level was left (replayed, another level loaded) before it ended.
    Left,
};

// "won", "tower fell", "friends lost", "ran out of time", "stalled", "left".
const char* LevelEndName(LevelEnd end);

// How a lost level was lost, as the scene shows it: the tower fell if it is destroyed,
// else the friendly characters were lost.
LevelEnd LossCause(const engine::Runtime& runtime);

// One level played, from its start (the first touch) to its end.
struct LevelResult {
    int level = 0;  // one-based
    LevelEnd end = LevelEnd::OutOfTime;
    double seconds = 0;  // of play: game time, which stands still while the game is paused
    bool stalled = false;  // it ran past the stall limit (also when it ended later)
};

class LevelOutcomeLog {
public:
    // A level played this long (simulated seconds) without ending has stalled.
    static constexpr double kStallSeconds = 240.0;

    explicit LevelOutcomeLog(double stallSeconds = kStallSeconds) : _stallSeconds(stallSeconds) {}

    // After a frame: notes the start and the end of the level being played; logs a warning
    // once when it passes the stall limit.
    void Observe(const engine::Runtime& runtime);

    // The levels that ended, in order.
    const std::vector<LevelResult>& Results() const { return _results; }
    // Those and, if one is being played, that one as it stands (out of time, or stalled).
    std::vector<LevelResult> ResultsNow() const;
    // The level being played now, if any.
    std::optional<LevelResult> Current() const;

    // {"level_results": [{"level", "end", "seconds", "stalled"}], "stalled_levels": n,
    //  "longest_level_seconds": s}, for a run's report.
    void AddToReport(engine::Json& report) const;

private:
    double _stallSeconds;
    std::vector<LevelResult> _results;
    bool _playing = false;
    int _level = 0;
    double _start = 0;
    double _now = 0;
    bool _stallReported = false;
};

}  // namespace flingkeep
