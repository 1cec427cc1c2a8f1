/*
 * Shapes the store's summary rows, and the runs of an optional balance report, into the one JSON
 * object the dashboard draws. DashboardFigures starts from the object Money returns and adds
 * totals, levels, sessions and retention to it. Each helper groups the rows it knows by event
 * name, day or level in ordered maps, then lists them in that order. The meaning of a row's detail
 * and total depends on its event name. ReadBalanceRuns checks the report's fields first, which
 * Levels relies on.
 */
#include "DashboardFigures.h"

#include "EventCatalogue.h"
#include "UtcTime.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace collector {
namespace {
using nlohmann::json;

// A json made by a map's operator[] starts as null, and value() throws on null. This turns such an
// entry into an empty object and leaves one that already holds counts alone.
json& Object(json& value)
{
    if (!value.is_object()) value = json::object();
    return value;
}

// Gives 0 for an empty whole, so days without sessions and levels without wins need no special
// case and no division by zero reaches the JSON.
double Ratio(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

// The text serves as a map key: 0.50 becomes "0.5" and 1.0 becomes "1", and skills that agree to
// six significant digits share one entry. The longest result, such as -1.23457e-100, has 13
// characters and fits.
std::string SkillText(double skill)
{
    char text[16];
    std::snprintf(text, sizeof text, "%g", skill);
    return text;
}

// Merges players' results with the bot's by level number. A level found in only one of the two
// sources is still listed, with zeros or an empty "bot" for the other.
json Levels(const StoreSummary& summary, const json& balanceRuns)
{
    struct Level {
        std::int64_t starts = 0, wins = 0, fails = 0;
        double winSeconds = 0;
        std::map<std::string, std::int64_t> causes;
        std::map<std::string, std::pair<int, int>> bot;  // skill -> (wins, runs)
    };
    std::map<int, Level> levels;
    // Several rows may share a level, for instance from different days, so everything is added up
    // and not assigned.
    for (const CountRow& row : summary.counts) {
        if (row.name == "Level_Start") levels[row.level].starts += row.count;
        // Rows with this exact name are counted as wins, and their total is the time taken in
        // seconds.
        if (row.name == "Level_Compete") {
            levels[row.level].wins += row.count;
            levels[row.level].winSeconds += row.total;
        }
        if (row.name == "Level_Fail") {
            levels[row.level].fails += row.count;
            // An empty detail would make an empty label, so those fails are gathered under a
            // readable one.
            levels[row.level].causes[row.detail.empty() ? "not reported" : row.detail] += row.count;
        }
    }
    // Without a report this is null, not a list, and the bot figures stay empty. The at() calls
    // below throw on a missing field, which ReadBalanceRuns has ruled out for its own result.
    if (balanceRuns.is_array()) {
        for (const json& run : balanceRuns) {
            // auto& binds to the pair inside the map, so the additions below change the stored
            // counts; a new level or skill starts at 0 wins and 0 runs.
            auto& [wins, runs] = levels[run.at("level").get<int>()].bot[SkillText(run.at("skill").get<double>())];
            wins += run.at("won").get<bool>() ? 1 : 0;
            runs += 1;
        }
    }
    json list = json::array();
    for (const auto& [number, level] : levels) {
        json bot = json::object();
        for (const auto& [skill, result] : level.bot) {
            bot[skill] = {{"win_rate", Ratio(result.first, result.second)}, {"runs", result.second}};
        }
        // The win rate is taken over finished attempts, not starts: 10 starts, 3 wins and 1 fail
        // give 3 / 4 = 0.75, and the 6 attempts without an outcome do not lower it.
        list.push_back({{"level", number},
                        {"starts", level.starts},
                        {"wins", level.wins},
                        {"fails", level.fails},
                        {"win_rate", Ratio(static_cast<double>(level.wins), static_cast<double>(level.wins + level.fails))},
                        {"mean_seconds_to_win", Ratio(level.winSeconds, static_cast<double>(level.wins))},
                        {"fail_causes", level.causes},
                        {"bot", bot}});
    }
    return list;
}

// Joins two sources by day: session counts and lengths from the count rows, and active installs
// from their own rows.
json Sessions(const StoreSummary& summary)
{
    std::map<int, std::pair<std::int64_t, double>> perDay;  // sessions, seconds
    std::map<std::string, std::int64_t> bands;
    for (const std::string& band : EventCatalogue::SessionLengthBands()) bands[band] = 0;
    for (const CountRow& row : summary.counts) {
        if (row.name != "Session") continue;
        perDay[row.day].first += row.count;
        // For Session rows the total is in seconds and the detail names the length band.
        perDay[row.day].second += row.total;
        bands[row.detail] += row.count;
    }
    std::map<int, std::int64_t> active;
    // Assigned, not added, so this expects one row for each day; a second would replace the first.
    for (const ActiveRow& row : summary.active) active[row.day] = row.installs;
    // The union of both sources, in ascending order: a day with active installs but no session row
    // still appears, with 0 sessions.
    std::set<int> days;
    for (const auto& [day, value] : perDay) days.insert(day);
    for (const auto& [day, value] : active) days.insert(day);
    json dayList = json::array();
    for (int day : days) {
        const auto [count, seconds] = perDay.count(day) ? perDay[day] : std::pair<std::int64_t, double>{0, 0.0};
        // Four sessions lasting 1200 seconds together give a mean of 300.
        dayList.push_back({{"day", DayText(day)},
                           {"sessions", count},
                           {"mean_seconds", Ratio(seconds, static_cast<double>(count))},
                           {"active_installs", active.count(day) ? active[day] : 0}});
    }
    json bandList = json::array();
    // Follows the catalogue's order, since the map's would be alphabetical; a band without
    // sessions is shown with 0.
    for (const std::string& band : EventCatalogue::SessionLengthBands()) {
        bandList.push_back({{"band", band}, {"sessions", bands[band]}});
    }
    return {{"days", dayList}, {"length_bands", bandList}};
}

// Rates are held back until the data reaches the day they describe, so that null means too early
// to tell and 0 means nobody returned.
json Retention(const StoreSummary& summary)
{
    int lastDay = 0;
    for (const ActiveRow& row : summary.active) lastDay = std::max(lastDay, row.day);
    json list = json::array();
    for (const CohortRow& row : summary.cohorts) {
        // The newest active day stands for today. With lastDay 105, the cohort of day 100 is due
        // for day 1 (101) but not for day 7 (107), so only day7_rate is null.
        const bool day1Due = row.day + 1 <= lastDay;
        const bool day7Due = row.day + 7 <= lastDay;
        list.push_back({{"cohort", DayText(row.day)},
                        {"installs", row.installs},
                        {"day1", row.day1},
                        {"day7", row.day7},
                        {"day1_rate", day1Due ? json(Ratio(static_cast<double>(row.day1), static_cast<double>(row.installs))) : json(nullptr)},
                        {"day7_rate", day7Due ? json(Ratio(static_cast<double>(row.day7), static_cast<double>(row.installs))) : json(nullptr)}});
    }
    return list;
}

// Collects ad events by day and by placement, and purchases by day and in total, in one pass over
// the rows; rows of other events are skipped.
json Money(const StoreSummary& summary)
{
    static const char* adEvents[] = {"FSShown", "FSClosed", "RVShown", "RVCompleted"};
    std::map<int, json> adDays;
    std::map<std::string, json> placements;
    std::map<int, json> purchaseDays;
    json revenue = json::object();
    std::int64_t attempts = 0, purchased = 0;
    for (const CountRow& row : summary.counts) {
        if (std::find_if(std::begin(adEvents), std::end(adEvents), [&](const char* n) { return row.name == n; }) !=
            std::end(adEvents)) {
            json& day = Object(adDays[row.day]);
            day[row.name] = day.value(row.name, 0) + row.count;
            // The same count goes in twice, once under its day and once under its placement, so
            // the two lists are separate views and must not be added together.
            json& placement = Object(placements[row.detail.empty() ? "none" : row.detail]);
            placement[row.name] = placement.value(row.name, 0) + row.count;
        } else if (row.name == "IAP") {
            json& day = Object(purchaseDays[row.day]);
            // Each IAP row counts as attempts, and only one with a detail as purchases too. Five
            // with an empty detail and two with detail "X" and total 9.98 give 7 attempts, 2
            // purchased and revenue {"X": 9.98}.
            day["attempts"] = day.value("attempts", 0) + row.count;
            attempts += row.count;
            if (!row.detail.empty()) {
                day["purchased"] = day.value("purchased", 0) + row.count;
                json& dayRevenue = Object(day["revenue"]);
                // value() returns the type of its default, so 0.0 is needed here: with a plain 0
                // the sum so far would lose its fraction at each step. Amounts with different
                // details stay apart.
                dayRevenue[row.detail] = dayRevenue.value(row.detail, 0.0) + row.total;
                revenue[row.detail] = revenue.value(row.detail, 0.0) + row.total;
                purchased += row.count;
            }
        }
    }
    json adList = json::array();
    for (auto& [day, counts] : adDays) {
        json entry = {{"day", DayText(day)}};
        // Days hold only the events that occurred; the missing ones are filled in with 0 so that
        // each entry has the same fields.
        for (const char* name : adEvents) entry[name] = counts.value(name, 0);
        adList.push_back(entry);
    }
    json placementList = json::array();
    for (auto& [name, counts] : placements) {
        json entry = {{"placement", name}};
        for (const char* event : adEvents) entry[event] = counts.value(event, 0);
        placementList.push_back(entry);
    }
    json purchaseList = json::array();
    for (auto& [day, counts] : purchaseDays) {
        purchaseList.push_back({{"day", DayText(day)},
                                {"attempts", counts.value("attempts", 0)},
                                {"purchased", counts.value("purchased", 0)},
                                {"revenue", counts.value("revenue", json::object())}});
    }
    return {{"ads", {{"days", adList}, {"placements", placementList}}},
            {"purchases", {{"days", purchaseList}, {"attempts", attempts}, {"purchased", purchased}, {"revenue", revenue}}}};
}
}  // namespace

json DashboardFigures(const StoreSummary& summary, const json& balanceRuns)
{
    int firstDay = 0, lastDay = 0;
    if (!summary.active.empty()) {
        // Takes the first and last rows as the first and last days, which needs summary.active to
        // be in ascending order of day.
        firstDay = summary.active.front().day;
        lastDay = summary.active.back().day;
    }
    json figures = Money(summary);
    figures["totals"] = {{"records", summary.records},
                         {"installs", summary.installs},
                         {"first_day", summary.active.empty() ? "" : DayText(firstDay)},
                         {"last_day", summary.active.empty() ? "" : DayText(lastDay)}};
    figures["levels"] = Levels(summary, balanceRuns);
    figures["sessions"] = Sessions(summary);
    figures["retention"] = Retention(summary);
    // True for a report with an empty list of runs as well; false only when ReadBalanceRuns gave
    // null.
    figures["has_balance_report"] = balanceRuns.is_array();
    return figures;
}

// No path, or a file that cannot be opened, means no report and gives null. A file that opens but
// has the wrong form throws, so a damaged report is not mistaken for a missing one.
json ReadBalanceRuns(const std::filesystem::path& file)
{
    if (file.empty()) return nullptr;
    std::ifstream in(file);
    if (!in) return nullptr;
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("runs") || !document["runs"].is_array()) {
        throw std::runtime_error(file.string() + " is not a balance report (a JSON object with a list \"runs\")");
    }
    // One bad run rejects the whole report. A level must be written as an integer, so 3.0 is
    // refused, while a skill may be 1 or 0.5.
    for (const json& run : document["runs"]) {
        if (!run.is_object() || !run.contains("level") || !run["level"].is_number_integer() || !run.contains("skill") ||
            !run["skill"].is_number() || !run.contains("won") || !run["won"].is_boolean()) {
            throw std::runtime_error(file.string() + ": every run needs an integer \"level\", a number \"skill\" and a flag \"won\"");
        }
    }
    return document["runs"];
}

}  // namespace collector
