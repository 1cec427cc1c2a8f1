// The bot's skill and the balance report: what a designer reads to judge a level.

#include "app/BalanceReport.h"
#include "RunSupport.h"
#include "app/AppOptions.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace apptest;
using flingkeep::BalanceRun;

namespace {

// Checks balance runs played by the bot, from a single game up to the written report.
// PlayBalanceRun is called directly to compare outcomes by skill and to repeat one exactly, while
// BalancePage gets hand-made runs whose averages can be worked out on paper. Another test starts
// the whole program and reads back the files it leaves. The options built here point at the
// content directory, so a change to that content can change the results of the played games;
// building them also turns off the log's console output.
flingkeep::AppOptions ContentOptions()
{
    flingkeep::AppOptions options;
    options.contentDir = FLINGKEEP_CONTENT_DIR;
    engine::Log::SetConsoleOutput(false);
    return options;
}

// Two outcomes are equal only if every field matches, the seconds exactly, so a replay may not
// drift at all. For a difference, one field is enough.
auto Outcome(const BalanceRun& run)
{
    return std::make_tuple(run.won, run.towerHP, run.secondsToEnd, run.coinsEarned);
}

TEST(BotSkill, ChangesTheOutcomeOfTheSameLevelAndSeed)
{
    const flingkeep::AppOptions options = ContentOptions();
    const BalanceRun expert = flingkeep::PlayBalanceRun(options, 3, 1.0f, 1);
    const BalanceRun clumsy = flingkeep::PlayBalanceRun(options, 3, 0.2f, 1);
    EXPECT_TRUE(expert.ended);
    EXPECT_TRUE(expert.won);
    EXPECT_TRUE(clumsy.ended);
    EXPECT_NE(Outcome(expert), Outcome(clumsy));
    // The same skill and seed play the same game again.
    EXPECT_EQ(Outcome(flingkeep::PlayBalanceRun(options, 3, 0.2f, 1)), Outcome(clumsy));

    // At skill 0 the bot starts the level and watches: the walkers bring the tower down.
    const BalanceRun idle = flingkeep::PlayBalanceRun(options, 3, 0.0f, 1);
    // A lost game has ended too, so this flag alone does not tell a win from a defeat.
    EXPECT_TRUE(idle.ended);
    EXPECT_FALSE(idle.won);
    EXPECT_EQ(idle.end, flingkeep::LevelEnd::TowerFell);
    EXPECT_EQ(expert.end, flingkeep::LevelEnd::Won);
    EXPECT_EQ(idle.towerHP, 0);
    EXPECT_EQ(idle.coinsEarned, 0);
    EXPECT_EQ(idle.towerMaxHP, expert.towerMaxHP);
}

TEST(BalanceReport, ThePageSummarisesEachLevelAndSkillInAChartAndATable)
{
    flingkeep::AppOptions options = ContentOptions();
    // These options describe the runs added below: 2 levels × 2 skills × 2 seeds make 8 runs.
    options.balanceFirstLevel = 2;
    options.balanceLastLevel = 3;
    options.balanceSeeds = 2;
    options.balanceSkills = {0.5f, 1.0f};
    std::vector<BalanceRun> runs;
    using flingkeep::LevelEnd;
    auto add = [&](int level, float skill, bool won, int hp, double seconds, long long coins, int stars,
                   LevelEnd end = LevelEnd::Won) {
        BalanceRun run;
        run.level = level;
        run.skill = skill;
        run.won = won;
        // A lost run has to name its end, since the default is Won; for a won run the next line
        // sets Won whatever was passed. Stalled is the one value that leaves the run not ended.
        run.ended = end != LevelEnd::Stalled;
        run.end = won ? LevelEnd::Won : end;
        run.towerHP = hp;
        run.towerMaxHP = 100;
        run.secondsToEnd = seconds;
        run.coinsEarned = coins;
        run.stars = stars;
        runs.push_back(run);
    };
    add(2, 0.5f, true, 80, 40, 30, 2);
    add(2, 0.5f, false, 0, 25, 12, 0, LevelEnd::Stalled);
    add(2, 1.0f, true, 100, 30, 33, 3);
    add(2, 1.0f, true, 90, 34, 33, 3);
    add(3, 0.5f, false, 0, 20, 6, 0, LevelEnd::TowerFell);
    add(3, 0.5f, false, 0, 22, 9, 0, LevelEnd::FriendsLost);
    add(3, 1.0f, true, 60, 50, 45, 2);
    add(3, 1.0f, true, 40, 52, 45, 1);
    const std::string page = flingkeep::BalancePage(runs, options);

    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("<polyline"), std::string::npos);
    // With no script and no src attribute the page loads nothing that way: the chart has to be
    // drawn as SVG within it.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    // One row per level and skill: wins over runs, win rate, mean hit points left (losses
    // as 0) and their share, mean stars (losses as 0), mean time of the wins, mean coins,
    // then how the other runs ended: the tower fell, the friends were lost, the time ran
    // out, the level stalled.
    EXPECT_NE(page.find("<th>tower fell</th><th>friends lost</th><th>ran out of time</th><th>stalled</th>"),
              std::string::npos)
        << page;
    // For level 2 at 0.50 the hit points were 80 and 0, so the mean is 40.0, and with a maximum of
    // 100 the share is 40%. Stars are (2 + 0) / 2 = 1.0 and coins (30 + 12) / 2 = 21.0, but the
    // time is 40.0, from the win alone. Level 3 at 0.50 has no win to average, hence the dash in
    // place of a time.
    const char* rows[] = {
        "<td>2</td><td>0.50</td><td>1/2</td><td class=\"rate\">50%</td><td>40.0</td><td>40%</td><td>1.0</td>"
        "<td>40.0</td><td>21.0</td><td>0</td><td>0</td><td>0</td><td>1</td>",
        "<td>2</td><td>1.00</td><td>2/2</td><td class=\"rate\">100%</td><td>95.0</td><td>95%</td><td>3.0</td>"
        "<td>32.0</td><td>33.0</td><td>0</td><td>0</td><td>0</td><td>0</td>",
        "<td>3</td><td>0.50</td><td>0/2</td><td class=\"rate\">0%</td><td>0.0</td><td>0%</td><td>0.0</td>"
        "<td>&ndash;</td><td>7.5</td><td>1</td><td>1</td><td>0</td><td>0</td>",
        "<td>3</td><td>1.00</td><td>2/2</td><td class=\"rate\">100%</td><td>50.0</td><td>50%</td><td>1.5</td>"
        "<td>51.0</td><td>45.0</td><td>0</td><td>0</td><td>0</td><td>0</td>",
    };
    for (const char* row : rows) EXPECT_NE(page.find(row), std::string::npos) << row << "\n" << page;
}

TEST(BalanceReport, TheProgramPlaysTheLevelsAndWritesThePage)
{
    const auto dir = ScratchDirectory("balance-report");
    // The player's data directory is left alone: every game plays in a scratch one.
    std::filesystem::create_directories(dir / "data");
    // One line is put there beforehand, so that appending to the file or replacing it would show
    // as well.
    WriteFile(dir / "data" / "analytics.jsonl", "{\"event\":\"FirstRun\"}\n");
    const RunResult run =
        RunFlingKeep("--balance-report '" + (dir / "balance.html").string() +
                     "' --levels 1 --seeds 1 --skills 1 --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadFile(dir / "data" / "analytics.jsonl"), "{\"event\":\"FirstRun\"}\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "publisher.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "preferences.db"));
    EXPECT_NE(run.output.find("level 1 skill 1.00: won 1/1"), std::string::npos) << run.output;
    const std::string page = ReadFile(dir / "balance.html");
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("<td>1</td><td>1.00</td><td>1/1</td>"), std::string::npos) << page;
    // Beside the page, the runs for the analytics collector's dashboard.
    const engine::Json runs = engine::Json::parse(ReadFile(dir / "balance.json"));
    ASSERT_EQ(runs["runs"].size(), 1u);
    EXPECT_EQ(runs["runs"][0]["level"], 1);
    EXPECT_EQ(runs["runs"][0]["skill"], 1.0);
    EXPECT_EQ(runs["runs"][0]["won"], true);
    // A win earns one to three stars; the line and the runs say how many.
    const int stars = runs["runs"][0]["stars"].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    // With a single run the mean equals that run's stars, so 3 stars are printed as 3.0.
    EXPECT_NE(run.output.find("stars " + std::to_string(stars) + ".0"), std::string::npos) << run.output;
    EXPECT_EQ(runs["runs"][0]["end"], "won");
    // The runs file normally takes the page's name with the extension .json. For a page that is
    // itself named .json this would be the page's own path, so .runs is put in between.
    EXPECT_EQ(flingkeep::BalanceRunsFile("r/b.json"), std::filesystem::path("r/b.runs.json"));
}

TEST(BalanceReport, LevelRangesAreOneBasedAndAscending)
{
    using Range = std::optional<std::pair<int, int>>;
    // A single number stands for a range of one level, so 4 gives (4, 4). Level 0, a falling
    // range, a missing end and leftover text such as a trailing space give no range at all rather
    // than a corrected one.
    const std::pair<const char*, Range> cases[] = {{"1-15", std::make_pair(1, 15)},
                                                   {"4", std::make_pair(4, 4)},
                                                   {"7-7", std::make_pair(7, 7)},
                                                   {"0", std::nullopt},
                                                   {"5-3", std::nullopt},
                                                   {"1-", std::nullopt},
                                                   {"-3", std::nullopt},
                                                   {"a-b", std::nullopt},
                                                   {"", std::nullopt},
                                                   {"1-15 ", std::nullopt}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(flingkeep::ParseLevelRange(text), expected) << text;
}

}  // namespace
