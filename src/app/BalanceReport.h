#pragma once
// BalanceReport: plays levels headless with the autoplay bot at several skills and seeds,
// one fresh game per run in a scratch data directory, and writes one HTML page of what
// happened: a chart (inline SVG) and a table of the win rate, the tower's hit points
// left, the stars won, the time to win and the coins earned, per level and skill. Nothing of the
// page is fetched from elsewhere.

#include "app/AppOptions.h"
#include "app/LevelOutcome.h"

#include <filesystem>
#include <string>
#include <vector>

namespace flingkeep {

// The outcome of one level played once.
struct BalanceRun {
    int level = 0;  // one-based
    float skill = 0;
    std::uint64_t seed = 0;
    bool won = false;
    bool ended = false;  // won or lost before the time ran out
    LevelEnd end = LevelEnd::OutOfTime;  // why it ended: won, tower fell, friends lost, out of time, stalled
    int towerHP = 0;  // at the end (0 when the tower fell)
    int towerMaxHP = 0;
    double secondsToEnd = 0;  // from the first touch to the win or the loss
    long long coinsEarned = 0;
    int stars = 0;  // the stars the win earned (0 for a loss)
};

// Plays `level` once with the bot at `skill` on `seed` (options give the content), for at
// most `maxSeconds` of simulated play. A level still being played after the stall limit
// (LevelOutcomeLog::kStallSeconds, the default time) is stalled; one still being played
// when a shorter time runs out ran out of time.
BalanceRun PlayBalanceRun(const AppOptions& options, int level, float skill, std::uint64_t seed,
                          double maxSeconds = LevelOutcomeLog::kStallSeconds);

// The page for these runs.
std::string BalancePage(const std::vector<BalanceRun>& runs, const AppOptions& options);

// The runs as JSON, {"runs": [{"level", "skill", "seed", "won", "ended", "end", "tower_hp",
// "seconds_to_end", "coins_earned", "stars"}]} ("end" as LevelEndName gives it), for the
// analytics collector's dashboard.
std::string BalanceRunsJson(const std::vector<BalanceRun>& runs);
// Where the runs of a page go: the page's name with .json (.runs.json beside a .json page).
std::filesystem::path BalanceRunsFile(const std::filesystem::path& page);

// The first seed of the report's runs: --seed when given (so a check can play seeds that
// the tuning did not), else 1; the runs take the seeds from it on, one per --seeds.
std::uint64_t BalanceFirstSeed(const AppOptions& options);

// --balance-report: writes the page and the runs beside it; plays every level, skill and seed asked for, writes the page and
// prints a line per level and skill. Exit status 0, or 1 when the page could not be written.
int RunBalanceReport(const AppOptions& options);

}  // namespace flingkeep
