#pragma once
// DashboardFigures: the figures of the dashboard page, worked out from a store's counts
// (the same for every store) and, when the settings name one, the balance report's runs
// of the bot, as one JSON document:
//   totals, levels (starts, wins, fails, fail causes, the bot's win rate per skill),
//   sessions (per day, by length), retention (day 1 and day 7 per install cohort),
//   ads and purchases (per day and per placement).

#include "EventStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace collector {

// `balanceRuns` is the "runs" list the balance report writes ({"level", "skill", "won"}
// each), or null.
nlohmann::json DashboardFigures(const StoreSummary& summary, const nlohmann::json& balanceRuns);

// The balance report's runs in `file`, or null when there is no such file; throws
// std::runtime_error when the file is not a balance report.
nlohmann::json ReadBalanceRuns(const std::filesystem::path& file);

}  // namespace collector
