// Every shipped level keeps its walkers moving: played idle and with the bot, no walker
// that should walk stands still on its path for more than a few seconds, and on the
// shipped paths none even needs to step over a corner.

#include "actors/CharacterWalker.h"
#include "flow/GameManager.h"
#include "game/BotLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct StallCase {
    int level;
    float skill;
};

// What the walkers did over a run.
struct WalkerWatch {
    double longestStandSeconds = 0;  // on a path, wanting to walk, within kProgressDistance
    int recoveries = 0;
};

WalkerWatch PlayAndWatch(int level, float skill, double seconds)
{
    WalkerWatch watch;
    // Where each walker last moved on its path, and when (frame number).
    struct Track {
        engine::Vector3 point;
        long since;
    };
    std::map<const CharacterWalker*, Track> tracks;
    std::map<const CharacterWalker*, int> recoveries;
    const std::string scratch =
        "walker-stall-" + std::to_string(level) + "-" + std::to_string(static_cast<int>(skill * 10));
    gametest::PlayLevelWithBot(scratch, level, skill, seconds, [&](flingkeep::GameHost& host, long frame) {
        const GameManager* game = host.Runtime().FindFirst<GameManager>();
        const bool playing = game != nullptr && game->IsGameStarted();
        std::map<const CharacterWalker*, Track> seen;
        for (const CharacterWalker* walker : host.Runtime().FindAll<CharacterWalker>()) {
            int& counted = recoveries[walker];
            watch.recoveries += walker->StallRecoveries() - counted;
            counted = walker->StallRecoveries();
            const bool walking = playing && walker->IsEnabled() &&
                                 walker->State() == CharacterWalker::MovementState::FollowPath &&
                                 walker->PathPositions().size() >= 2;
            if (!walking) continue;
            const engine::Vector3 p = walker->GetTransform().Position();
            auto it = tracks.find(walker);
            Track track = it != tracks.end() ? it->second : Track{p, frame};
            if (engine::Vector3::Distance(p, track.point) >= CharacterWalker::kProgressDistance) {
                track = {p, frame};
            }
            watch.longestStandSeconds =
                std::max(watch.longestStandSeconds, static_cast<double>(frame - track.since) / 60.0);
            seen[walker] = track;
        }
        tracks = std::move(seen);
        return true;
    });
    return watch;
}

class WalkersKeepMoving : public ::testing::TestWithParam<StallCase> {};

TEST_P(WalkersKeepMoving, NoWalkerStandsStillOnItsPath)
{
    const StallCase& c = GetParam();
    const WalkerWatch watch = PlayAndWatch(c.level, c.skill, 50);
    EXPECT_LT(watch.longestStandSeconds, 3.0) << "level " << c.level << " at skill " << c.skill;
    if (c.skill == 0.0f) {
        // Left alone, walkers only walk the shipped paths: none of them cuts a corner.
        EXPECT_EQ(watch.recoveries, 0) << "level " << c.level;
    }
    std::printf("level %d skill %.1f: longest stand %.2f s, %d step-overs\n", c.level, c.skill,
                watch.longestStandSeconds, watch.recoveries);
}

std::vector<StallCase> EveryLevel()
{
    std::vector<StallCase> cases;
    for (int level = 1; level <= 30; ++level) {
        cases.push_back({level, 0.0f});
        cases.push_back({level, 0.5f});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, WalkersKeepMoving, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<StallCase>& info) {
                             return "level" + std::to_string(info.param.level) +
                                    (info.param.skill > 0 ? "_bot" : "_idle");
                         });

}  // namespace
