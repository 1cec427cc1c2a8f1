/*
 * Plays a level frame by frame for each level, skill and seed asked for, and turns the results
 * into console lines, an HTML page and a JSON file. RunBalanceReport drives it: PlayBalanceRun
 * makes one BalanceRun per combination, the list grows in level, skill, seed order, and only when
 * every run is done are BalancePage and BalanceRunsJson built from that list. The page goes
 * through Summarise, which folds the seeds of one level and skill into a Summary that both the
 * charts and the table read. Runs share no game state, since each has its own host and its own
 * scratch directory.
 */
#include "app/BalanceReport.h"

#include "actors/HealthController.h"
#include "actors/Tower.h"
#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/OutputFile.h"
#include "engine/scene/Runtime.h"
#include "flow/GameManager.h"
#include "flow/LevelStars.h"
#include "interaction/CoinManager.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

namespace flingkeep {
namespace {
// The step handed to the host for each frame. PlayBalanceRun turns seconds into frames and back
// with a literal 60, so changing the step alone would make its time limit and its reported seconds
// wrong.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The ways a run can end other than a win, in the order the page and the lines give them.
constexpr LevelEnd kLostWays[] = {LevelEnd::TowerFell, LevelEnd::FriendsLost, LevelEnd::OutOfTime, LevelEnd::Stalled};

// A fresh directory for one run's preferences and records.
std::filesystem::path ScratchDirectory()
{
    // mkdtemp overwrites the six X characters in place with a unique suffix and creates the
    // directory, so the string must be writable and afterwards holds the real path. The caller has
    // to remove the directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "flingkeep-balance-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch directory under " +
                                 std::filesystem::temp_directory_path().string());
    }
    return pattern;
}

// Works character by character on the source text, so an ampersand it has just written is never
// escaped again: a<b becomes a&lt;b. Double quotes are covered because Chart also puts the title
// inside a double-quoted attribute.
std::string Escape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Formats with a fixed number of decimals, so 12.34 with one digit gives 12.3. The result is cut
// at 63 characters by the buffer size.
std::string Fixed(double value, int digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// The figures of one level at one skill, over its seeds.
struct Summary {
    // While Summarise walks the runs, the double fields hold running sums; they become means only
    // in its second loop.
    int runs = 0;
    int wins = 0;
    double hpShare = 0;  // mean share of the tower's hit points left, losses counted as 0
    double hpLeft = 0;  // mean hit points left
    double winSeconds = 0;  // mean time to win, over the wins
    double coins = 0;  // mean coins earned
    double stars = 0;  // mean stars, losses counted as 0
    // A way that no run ended in has no entry here, so readers must treat a missing key as 0.
    std::map<LevelEnd, int> ends;  // how many runs ended each way
    double WinRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
};

using SummaryKey = std::pair<int, float>;  // level, skill

// Groups runs by exact level and skill. The float key works for lookups because callers search
// with the very values from the options that were copied into the runs; a skill recomputed by
// arithmetic could miss its entry.
std::map<SummaryKey, Summary> Summarise(const std::vector<BalanceRun>& runs)
{
    std::map<SummaryKey, Summary> table;
    for (const BalanceRun& run : runs) {
        Summary& s = table[{run.level, run.skill}];
        ++s.runs;
        // A run that found no tower health has a maximum of 0 and adds nothing, which avoids
        // dividing by zero. For example, runs ending at 80 of 100 and 0 of 100 give a mean share
        // of 0.4.
        s.hpShare += run.towerMaxHP > 0 ? static_cast<double>(run.towerHP) / run.towerMaxHP : 0.0;
        s.hpLeft += run.towerHP;
        s.coins += static_cast<double>(run.coinsEarned);
        s.stars += run.stars;
        ++s.ends[run.end];
        if (run.won) {
            ++s.wins;
            s.winSeconds += run.secondsToEnd;
        }
    }
    // An entry exists only because a run created it, so runs is at least 1 here. Wins can be 0, so
    // the winning time is divided only when there is one and otherwise stays 0.
    for (auto& [key, s] : table) {
        s.hpShare /= s.runs;
        s.hpLeft /= s.runs;
        s.coins /= s.runs;
        s.stars /= s.runs;
        if (s.wins > 0) s.winSeconds /= s.wins;
    }
    return table;
}

// Colours repeat after the sixth skill: index 6 gets the same one as index 0. Lines, dots and
// legend all pass the skill's position in the list, which keeps them matched.
const char* SkillColour(std::size_t index)
{
    static const char* colours[] = {"#c0392b", "#e67e22", "#2980b9", "#27ae60", "#8e44ad", "#7f8c8d"};
    return colours[index % (sizeof colours / sizeof *colours)];
}

// A line chart of `value` per level, one line per skill, values from 0 to 1.
template <class Value>
std::string Chart(const std::string& title, const std::map<SummaryKey, Summary>& table, int first, int last,
                  const std::vector<float>& skills, Value value)
{
    // The margins leave a plot of 650 by 190 pixels. SVG's y axis points down, so y() flips the
    // value: 1 lands at 30, 0.5 at 125 and 0 at 220. Values are not clamped, so callers must pass
    // shares from 0 to 1.
    const int width = 720, height = 260, left = 50, right = 20, top = 30, bottom = 40;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // At least 1, so that a chart of a single level does not divide by zero; that level then sits
    // on the left edge. With levels 1 to 5 the span is 4 and level 3 lands at 50 + 650 * 2 / 4 =
    // 375.
    const int span = std::max(1, last - first);
    auto x = [&](int level) { return left + plotW * (level - first) / span; };
    auto y = [&](double v) { return top + plotH * (1.0 - v); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\" role=\"img\" aria-label=\"" << Escape(title)
        << "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fdfdfd\"/>\n"
        << "<text x=\"" << left << "\" y=\"18\" font-size=\"14\" font-weight=\"bold\">" << Escape(title) << "</text>\n";
    // Five grid lines, at 0, 25, 50, 75 and 100 percent. The label is moved 4 pixels down because
    // SVG text is placed by its baseline, which roughly centres it on the line.
    for (int i = 0; i <= 4; ++i) {
        const double v = i / 4.0;
        svg << "<line x1=\"" << left << "\" x2=\"" << width - right << "\" y1=\"" << Fixed(y(v), 1) << "\" y2=\""
            << Fixed(y(v), 1) << "\" stroke=\"#ddd\"/><text x=\"" << left - 6 << "\" y=\"" << Fixed(y(v) + 4, 1)
            << "\" font-size=\"11\" text-anchor=\"end\">" << i * 25 << "%</text>\n";
    }
    for (int level = first; level <= last; ++level) {
        svg << "<text x=\"" << Fixed(x(level), 1) << "\" y=\"" << height - bottom + 16
            << "\" font-size=\"11\" text-anchor=\"middle\">" << level << "</text>\n";
    }
    svg << "<text x=\"" << left + plotW / 2 << "\" y=\"" << height - 6
        << "\" font-size=\"11\" text-anchor=\"middle\">level</text>\n";
    for (std::size_t k = 0; k < skills.size(); ++k) {
        std::string points;
        for (int level = first; level <= last; ++level) {
            const auto it = table.find({level, skills[k]});
            // A level without runs gets no dot, and the polyline joins its neighbours straight
            // across the gap.
            if (it == table.end()) continue;
            points += Fixed(x(level), 1) + "," + Fixed(y(value(it->second)), 1) + " ";
            svg << "<circle cx=\"" << Fixed(x(level), 1) << "\" cy=\"" << Fixed(y(value(it->second)), 1)
                << "\" r=\"3\" fill=\"" << SkillColour(k) << "\"/>\n";
        }
        svg << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << SkillColour(k) << "\" points=\"" << points
            << "\"/>\n";
        // Legend entries are 110 pixels apart and end at the right margin. With three skills they
        // start at 370, 480 and 590.
        const int legendX = width - right - 110 * static_cast<int>(skills.size() - k);
        svg << "<rect x=\"" << legendX << "\" y=\"8\" width=\"12\" height=\"12\" fill=\"" << SkillColour(k)
            << "\"/><text x=\"" << legendX + 16 << "\" y=\"18\" font-size=\"12\">skill " << Fixed(skills[k], 2)
            << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace

BalanceRun PlayBalanceRun(const AppOptions& options, int level, float skill, std::uint64_t seed, double maxSeconds)
{
    // Works on a copy so the caller's options stay as they were for the next run. The input
    // script, the recording and the other outputs are cleared so that they do not carry over into
    // every run, and autoplay is off because this function drives its own bot.
    AppOptions o = options;
    o.headless = true;
    o.autoplay = false;
    o.seed = seed;
    o.seedGiven = true;
    o.startLevel = level;
    o.inputScript.clear();
    o.report.clear();
    o.record.clear();
    o.screenshot.clear();
    o.invocations.clear();
    o.balanceReport.clear();
    o.scene.clear();
    BalanceRun run;
    run.level = level;
    run.skill = skill;
    run.seed = seed;
    const std::filesystem::path scratch = ScratchDirectory();
    o.dataDir = scratch;
    {
        // The inner block destroys the host before the scratch directory is deleted below. The bot
        // keeps a reference to the host's runtime, so it is declared after the host and destroyed
        // before it.
        GameHost host(o);
        host.Start();
        AutoplayBot bot(host.Runtime(), skill, seed);
        engine::Runtime& runtime = host.Runtime();
        const long maxFrames = static_cast<long>(maxSeconds * 60.0);
        long startFrame = -1;
        std::int64_t coinsAtStart = 0;
        // The extra 3600 frames give the level up to a minute to start without eating into its
        // playing time. If the loop runs out with no result, the run keeps its defaults: not won,
        // out of time, and zero for all figures.
        for (long frame = 0; frame < maxFrames + 3600; ++frame) {
            // Must come before RunFrame, since the bot queues the pointer events that this frame
            // is to handle.
            bot.Update();
            host.RunFrame(kFrameSeconds);
            const GameManager* game = runtime.FindFirst<GameManager>();
            if (game == nullptr) continue;
            const CoinManager* coins = runtime.FindFirst<CoinManager>();
            // The clock and the coin baseline start on the first frame the game reports as
            // started, so time spent before that is not counted.
            if (startFrame < 0) {
                if (!game->IsGameStarted()) continue;
                startFrame = frame;
                coinsAtStart = coins != nullptr ? coins->CoinsCount() : 0;
            }
            const std::vector<LevelResult>& ended = host.LevelOutcomes().Results();
            // An outcome logged on the very frame the limit is reached still counts, because the
            // choice below looks at the log first and falls back to the time limit only when it is
            // empty. Only the first logged result is used, so whatever follows it cannot change
            // the run.
            if (!ended.empty() || frame - startFrame >= maxFrames) {
                run.end = !ended.empty()                                 ? ended.front().end
                          : maxSeconds >= LevelOutcomeLog::kStallSeconds ? LevelEnd::Stalled
                                                                         : LevelEnd::OutOfTime;
                run.won = run.end == LevelEnd::Won;
                run.ended = run.won || run.end == LevelEnd::TowerFell || run.end == LevelEnd::FriendsLost;
                // Frames since the start, at 60 a second: 2700 frames give 45 seconds.
                run.secondsToEnd = static_cast<double>(frame - startFrame) / 60.0;
                // The change in the coin count since the level started, so a count that goes down
                // during play lowers this figure.
                run.coinsEarned = (coins != nullptr ? coins->CoinsCount() : 0) - coinsAtStart;
                const LevelStars* stars = runtime.FindFirst<LevelStars>();
                // Stars are read only for a win, and a negative count is taken as 0, so the means
                // never fall below zero.
                run.stars = run.won && stars != nullptr ? std::max(0, stars->LastWinStars()) : 0;
                if (const Tower* tower = runtime.FindFirst<Tower>()) {
                    if (const HealthController* health = tower->GetHealthController()) {
                        run.towerHP = std::max(0, health->CurrentHealth());
                        run.towerMaxHP = health->MaxHealth();
                    }
                }
                break;
            }
        }
        host.EndRun();
        host.Shutdown();
    }
    // The error_code form reports a failed removal instead of throwing, so a leftover directory
    // does not cost the finished result.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return run;
}

std::string BalancePage(const std::vector<BalanceRun>& runs, const AppOptions& options)
{
    // Levels and skills to show come from the options, not from the runs: a run outside them is
    // left out, and a combination without runs gets no table row.
    const auto table = Summarise(runs);
    const int first = options.balanceFirstLevel, last = options.balanceLastLevel;
    const std::vector<float>& skills = options.balanceSkills;
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Fling Keep balance: levels " << first << "-" << last << "</title>\n<style>\n"
         << "body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse;margin-top:16px}"
         << "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#eee}"
         << "tr.lost td.rate{color:#c0392b}\n</style>\n</head>\n<body>\n"
         << "<h1>Balance: levels " << first << "&ndash;" << last << "</h1>\n<p>" << options.balanceSeeds
         << " seeds per level and skill (seeds " << BalanceFirstSeed(options) << " to "
         << BalanceFirstSeed(options) + static_cast<std::uint64_t>(options.balanceSeeds) - 1 << "); the bot plays each level once per seed from a fresh start. Hit points left count a fallen tower as "
            "0.</p>\n";
    // Both charts need a share from 0 to 1, which is why the second plots hpShare rather than the
    // plain hit points that the table also shows.
    page << Chart("Win rate", table, first, last, skills, [](const Summary& s) { return s.WinRate(); });
    page << Chart("Tower hit points left", table, first, last, skills, [](const Summary& s) { return s.hpShare; });
    page << "<table>\n<tr><th>level</th><th>skill</th><th>won</th><th>win rate</th><th>tower HP left</th>"
         << "<th>HP left %</th><th>stars (of 3)</th><th>time to win (s)</th><th>coins earned</th>";
    // The header and the cells of each row loop over the same array, which keeps the columns
    // aligned when a way of losing is added or reordered.
    for (const LevelEnd end : kLostWays) page << "<th>" << LevelEndName(end) << "</th>";
    page << "</tr>\n";
    for (int level = first; level <= last; ++level) {
        for (const float skill : skills) {
            const auto it = table.find({level, skill});
            if (it == table.end()) continue;
            const Summary& s = it->second;
            // A single run short of all wins marks the row, and the style sheet then colours its
            // win rate red: 19/20 is marked, 20/20 is not.
            page << "<tr" << (s.wins < s.runs ? " class=\"lost\"" : "") << "><td>" << level << "</td><td>"
                 << Fixed(skill, 2) << "</td><td>" << s.wins << "/" << s.runs << "</td><td class=\"rate\">"
                 << Fixed(100.0 * s.WinRate(), 0) << "%</td><td>" << Fixed(s.hpLeft, 1) << "</td><td>"
                 << Fixed(100.0 * s.hpShare, 0) << "%</td><td>" << Fixed(s.stars, 1) << "</td><td>"
                 << (s.wins > 0 ? Fixed(s.winSeconds, 1) : "&ndash;") << "</td><td>" << Fixed(s.coins, 1) << "</td>";
            for (const LevelEnd end : kLostWays) {
                const auto count = s.ends.find(end);
                page << "<td>" << (count != s.ends.end() ? count->second : 0) << "</td>";
            }
            page << "</tr>\n";
        }
    }
    page << "</table>\n</body>\n</html>\n";
    return page.str();
}

std::string BalanceRunsJson(const std::vector<BalanceRun>& runs)
{
    engine::Json list = engine::Json::array();
    for (const BalanceRun& run : runs) {
        list.push_back({{"level", run.level},
                        {"skill", run.skill},
                        {"seed", run.seed},
                        {"won", run.won},
                        {"ended", run.ended},
                        {"end", LevelEndName(run.end)},
                        {"tower_hp", run.towerHP},
                        {"seconds_to_end", run.secondsToEnd},
                        {"coins_earned", run.coinsEarned},
                        {"stars", run.stars}});
    }
    return engine::Json{{"runs", list}}.dump(1) + "\n";
}

std::uint64_t BalanceFirstSeed(const AppOptions& options)
{
    return options.seedGiven ? options.seed : 1;
}

// For example, report.html gives report.json, while report.json gives report.runs.json, so the
// runs never overwrite a page that is itself named .json. The path is copied first because
// replace_extension changes it in place.
std::filesystem::path BalanceRunsFile(const std::filesystem::path& page)
{
    std::filesystem::path file = page;
    return file.extension() == ".json" ? file.replace_extension(".runs.json") : file.replace_extension(".json");
}

int RunBalanceReport(const AppOptions& options)
{
    // Silences the log's console output while the games run, so the summary lines below are not
    // buried in it; they go straight to stdout.
    engine::Log::SetConsoleOutput(false);
    std::vector<BalanceRun> runs;
    for (int level = options.balanceFirstLevel; level <= options.balanceLastLevel; ++level) {
        for (const float skill : options.balanceSkills) {
            int wins = 0;
            int hp = 0;
            int stars = 0;
            // Starts empty for each level and skill, so the counts printed below cover only that
            // combination's seeds.
            std::map<LevelEnd, int> ends;
            for (int i = 0; i < options.balanceSeeds; ++i) {
                const std::uint64_t seed = BalanceFirstSeed(options) + static_cast<std::uint64_t>(i);
                runs.push_back(PlayBalanceRun(options, level, skill, seed));
                wins += runs.back().won ? 1 : 0;
                hp += runs.back().towerHP;
                stars += runs.back().stars;
                ++ends[runs.back().end];
            }
            std::string lost;
            for (const LevelEnd end : kLostWays) {
                // Only the ways that occurred are added, each with its leading comma, so a
                // combination won on every seed ends its line after the stars.
                if (ends[end] > 0) lost += ", " + std::string(LevelEndName(end)) + " " + std::to_string(ends[end]);
            }
            std::printf("level %d skill %.2f: won %d/%d, tower HP left %.1f, stars %.1f%s\n", level, skill, wins,
                        options.balanceSeeds, static_cast<double>(hp) / options.balanceSeeds,
                        static_cast<double>(stars) / options.balanceSeeds, lost.c_str());
            // Shows each line as soon as its seeds are played, even when stdout is a pipe or a
            // file and would otherwise be buffered.
            std::fflush(stdout);
        }
    }
    // The console is off for the games: the failure is printed here.
    const std::filesystem::path runsFile = BalanceRunsFile(options.balanceReport);
    // Both texts are built before the first write. The page is written first: if that fails the
    // runs are not written, and if the runs fail the page stays on disk, with exit status 1 either
    // way.
    for (const auto& [file, text] :
         {std::pair{options.balanceReport, BalancePage(runs, options)}, std::pair{runsFile, BalanceRunsJson(runs)}}) {
        if (std::string problem; !engine::WriteOutputFile(file, text, problem)) {
            std::cerr << "--balance-report: " << problem << '\n';
            return 1;
        }
        std::printf("wrote %s\n", file.string().c_str());
    }
    return 0;
}

}  // namespace flingkeep
