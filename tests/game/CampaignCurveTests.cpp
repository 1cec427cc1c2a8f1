// The campaign's designed curve, played by the bot on seeds the tuning never used (the
// tuning played seeds 1 to 5): each block of five levels at skill 0.5 wins within its
// band, falling from the first block to the last; a player who only taps to start and to
// close the lessons (skill 0) loses every level; skill 0.3 loses most of the last two
// blocks; and every run ends, won or lost, well inside its time. One seed per level and
// skill keeps each block's test to a few runs, so the bands are wide: the balance report
// (--balance-report --levels 1-30 --seeds 5) measures the curve itself.

#include "app/AppOptions.h"
#include "app/BalanceReport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint64_t kUnseenSeed = 1001;

struct Block {
    int first;  // its first level; a block is five levels
    int leastWins, mostWins;  // wins of 5 at skill 0.5
    bool lostByBeginners;  // skill 0.3 loses most of it
};

class CampaignCurve : public ::testing::TestWithParam<Block> {
protected:
    static flingkeep::AppOptions Options()
    {
        flingkeep::AppOptions options;
        options.contentDir = FLINGKEEP_CONTENT_DIR;
        return options;
    }
    static int Wins(int first, float skill)
    {
        int wins = 0;
        for (int level = first; level < first + 5; ++level) {
            // Played up to the stall limit: a run still going then has stalled.
            const flingkeep::BalanceRun run = flingkeep::PlayBalanceRun(Options(), level, skill, kUnseenSeed);
            EXPECT_TRUE(run.ended) << "level " << level << " at skill " << skill << ": "
                                   << flingkeep::LevelEndName(run.end);
            if (skill == 0.0f) EXPECT_FALSE(run.won) << "level " << level << " was won by a player who never played";
            wins += run.won ? 1 : 0;
        }
        return wins;
    }
};

TEST_P(CampaignCurve, TheBlockIsWonWithinItsBand)
{
    const Block block = GetParam();
    const int wins = Wins(block.first, 0.5f);
    EXPECT_GE(wins, block.leastWins) << "levels " << block.first << "-" << block.first + 4 << " at skill 0.5";
    EXPECT_LE(wins, block.mostWins) << "levels " << block.first << "-" << block.first + 4 << " at skill 0.5";
    EXPECT_EQ(Wins(block.first, 0.0f), 0);
    if (block.lostByBeginners) EXPECT_LE(Wins(block.first, 0.3f), 2) << "levels " << block.first << "-" << block.first + 4;
}

INSTANTIATE_TEST_SUITE_P(Blocks, CampaignCurve,
                         ::testing::Values(Block{1, 4, 5, false}, Block{6, 3, 5, false}, Block{11, 2, 5, false},
                                           Block{16, 1, 5, false}, Block{21, 0, 4, true}, Block{26, 0, 3, true}),
                         [](const ::testing::TestParamInfo<Block>& info) {
                             return "levels" + std::to_string(info.param.first) + "to" +
                                    std::to_string(info.param.first + 4);
                         });

}  // namespace
