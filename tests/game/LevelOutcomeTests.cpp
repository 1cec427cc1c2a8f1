// Why a level ended, as the run report and the balance report name it: won, the tower
// fell, the friendly characters were lost, the run ran out of time; and a level played
// past the stall limit is stalled.

#include "app/LevelOutcome.h"
#include "game/BotLevelRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using flingkeep::LevelEnd;

// Plays `level` with the bot at `skill` until `done` (at most `seconds`), handing each frame
// to `watch`; returns the run's report.
engine::Json Play(int level, float skill, double seconds, const std::function<bool(flingkeep::GameHost&)>& done,
                  const std::function<void(flingkeep::GameHost&)>& watch = {})
{
    return gametest::PlayLevelWithBot("level-outcome-" + std::to_string(level), level, skill, seconds,
                                      [&](flingkeep::GameHost& host, long) {
                                          if (watch) watch(host);
                                          return !done(host);
                                      });
}

TEST(LevelOutcome, EachEndIsNamedInTheRunReport)
{
    struct Case {
        int level;
        float skill;
        const char* end;
    } cases[] = {
        {3, 1.0f, "won"},
        // Left alone, the walkers bring the tower down, or (now and then on level 7) first
        // kill the friends.
        {3, 0.0f, "tower fell"},
        {7, 0.0f, "friends lost"},
    };
    for (const Case& c : cases) {
        // Played (and replayed after a loss) until a level ends that way.
        auto endedSo = [&](flingkeep::GameHost& host) {
            for (const flingkeep::LevelResult& r : host.LevelOutcomes().Results()) {
                if (std::string(flingkeep::LevelEndName(r.end)) == c.end) return true;
            }
            return false;
        };
        const engine::Json report = Play(c.level, c.skill, 240, endedSo);
        ASSERT_GE(report["level_results"].size(), 1u) << c.level << " " << report.dump();
        const engine::Json& last = report["level_results"].back();
        EXPECT_EQ(last["level"], c.level);
        EXPECT_EQ(last["end"], c.end) << report.dump();
        EXPECT_GT(last["seconds"].get<double>(), 1.0);
        EXPECT_EQ(last["stalled"], false);
        EXPECT_EQ(report["stalled_levels"], 0);
    }
}

TEST(LevelOutcome, ALevelStillPlayedWhenTheRunEndsRanOutOfTimeOrStalled)
{
    // Ten seconds into level 3 nothing has ended: the level ran out of time.
    const engine::Json report = Play(3, 0.0f, 10, [](flingkeep::GameHost&) { return false; });
    ASSERT_EQ(report["level_results"].size(), 1u) << report.dump();
    EXPECT_EQ(report["level_results"][0]["end"], "ran out of time");
    EXPECT_EQ(report["stalled_levels"], 0);

    // With a stall limit of 5 s the same level stalls: a warning says so, once, and the
    // level keeps the mark when it ends later.
    flingkeep::LevelOutcomeLog log(5.0);
    const std::uint64_t before = engine::Log::Captured().empty() ? 0 : engine::Log::Captured().back().sequence;
    bool stalledWhilePlayed = false;
    Play(
        3, 0.0f, 240, [&](flingkeep::GameHost&) { return !log.Results().empty(); },
        [&](flingkeep::GameHost& host) {
            log.Observe(host.Runtime());
            if (const auto current = log.Current()) stalledWhilePlayed |= current->end == LevelEnd::Stalled;
        });
    EXPECT_TRUE(stalledWhilePlayed);
    ASSERT_EQ(log.Results().size(), 1u);
    EXPECT_EQ(log.Results()[0].end, LevelEnd::TowerFell);
    EXPECT_TRUE(log.Results()[0].stalled);
    int warnings = 0;
    for (const engine::LogLine& line : engine::Log::Captured()) {
        if (line.sequence > before &&
            line.text.find("level 3 has been played for 5 s without ending: stalled") != std::string::npos) {
            ++warnings;
        }
    }
    EXPECT_EQ(warnings, 1);
}

TEST(LevelOutcome, APausedLevelDoesNotStall)
{
    // Ten seconds into level 3 the game is paused (time scale 0) for a minute: the level's
    // time stands still, so a stall limit of 20 s is not passed.
    flingkeep::LevelOutcomeLog log(20.0);
    Play(
        3, 0.0f, 70, [](flingkeep::GameHost&) { return false; },
        [&](flingkeep::GameHost& host) {
            const int frame = host.Runtime().Clock().frameCount;
            if (frame == 600) host.Runtime().Clock().timeScale = 0.0f;
            if (frame == 600 + 3600) host.Runtime().Clock().timeScale = 1.0f;
            log.Observe(host.Runtime());
        });
    const std::optional<flingkeep::LevelResult> current = log.Current();
    ASSERT_TRUE(current.has_value());
    EXPECT_FALSE(current->stalled) << current->seconds;
    EXPECT_LT(current->seconds, 15.0);
}

}  // namespace
