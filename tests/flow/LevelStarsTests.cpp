// The stars of the levels won and the highest level reached, as the preference store keeps
// them: the rules of a win, the best stars kept, damaged entries reported and left out.

#include "FlowLayerTest.h"
#include "engine/prefs/Preferences.h"
#include "flow/LevelStars.h"

namespace {

using engine::LogLevel;
using engine::Preferences;

// Preferences are reached through static calls, not through the runtime, so they are emptied on
// both sides of each test; progress left by one would change what the next one reads.
class LevelStarsTest : public FlowLayerTest {
protected:
    LevelStarsTest() { Preferences::DeleteAll(); }
    ~LevelStarsTest() override { Preferences::DeleteAll(); }

    // Stored progress that a test wants read must be in the preferences before this call.
    LevelStars& MakeStars()
    {
        LevelStars* stars = runtime.CreateObject("Stars").AddComponent<LevelStars>();
        RunFrames(1);
        return *stars;
    }
};

TEST_F(LevelStarsTest, AWinEarnsStarsByTheTowerAndTheFriends)
{
    struct Case {
        float tower;
        bool friendsSaved;
        int stars;
    };
    // The values sit on both sides of the limits: 0.49 gives one star and 0.5 two, while the third
    // needs a tower of at least 0.9 and the friends as well, so 1.0 without them stays at two.
    const Case cases[] = {
        {0.01f, true, 1}, {0.49f, true, 1}, {0.5f, false, 2}, {0.89f, true, 2},
        {0.9f, false, 2}, {0.9f, true, 3},  {1.0f, true, 3},  {1.0f, false, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelStars::StarsForWin(c.tower, c.friendsSaved), c.stars)
            << "tower " << c.tower << ", friends saved " << c.friendsSaved;
    }
}

TEST_F(LevelStarsTest, AReplayKeepsTheBestStarsAndTheMapKeepsItsReach)
{
    LevelStars& stars = MakeStars();
    EXPECT_EQ(stars.HighestLevelReached(), 0);
    EXPECT_EQ(stars.RecordWin(0, 2), 2);
    EXPECT_EQ(stars.RecordWin(3, 1), 1);
    EXPECT_EQ(stars.HighestLevelReached(), 4) << "winning level 4 reaches level 5";
    EXPECT_EQ(stars.RecordWin(0, 1), 2) << "a worse replay keeps the best";
    EXPECT_EQ(stars.RecordWin(0, 3), 3);
    EXPECT_EQ(stars.HighestLevelReached(), 4) << "replaying level 1 takes nothing back";
    EXPECT_EQ(stars.LastWinStars(), 3);
    EXPECT_EQ(stars.TotalStars(), 4);
    // One digit per level index: 3 for index 0, none for 1 and 2, 1 for index 3, which adds up to
    // the total of 4.
    EXPECT_EQ(Preferences::GetString(LevelStars::StarsKey), "3001");
    EXPECT_EQ(Preferences::GetInt(LevelStars::HighestLevelKey), 4);

    // A new scene reads the same progress back.
    runtime.Destroy(stars.Owner());
    RunFrames(1);
    LevelStars& again = MakeStars();
    EXPECT_EQ(again.Stars(0), 3);
    EXPECT_EQ(again.Stars(1), 0);
    EXPECT_EQ(again.Stars(3), 1);
    EXPECT_EQ(again.HighestLevelReached(), 4);
    // The last win is not stored, so a new component starts at -1.
    EXPECT_EQ(again.LastWinStars(), -1);
}

TEST_F(LevelStarsTest, DamagedStarsAreReportedAndEveryOtherEntryIsKept)
{
    // Entries 1, 3 and 4 are damaged: x and - are no digits, and 7 is more than three stars. Each
    // counts as 0 without shifting its neighbours, so the 1 at index 5 still reaches index 6.
    Preferences::SetString(LevelStars::StarsKey, "3x27-1");
    Preferences::SetInt("CurrentLevel", 6);
    Preferences::SetInt("Coins", 40);
    LevelStars& stars = MakeStars();
    EXPECT_TRUE(engine::Log::ContainsCaptured(LogLevel::Warning, "\"LevelStars\"")) << "the damage is reported";
    const int expected[] = {3, 0, 2, 0, 0, 1};
    for (int level = 0; level < 6; ++level) EXPECT_EQ(stars.Stars(level), expected[level]) << "level " << level;
    EXPECT_EQ(stars.HighestLevelReached(), 6) << "the levels after the damage are still reached";
    EXPECT_EQ(Preferences::GetInt("CurrentLevel"), 6);
    EXPECT_EQ(Preferences::GetInt("Coins"), 40);
    EXPECT_EQ(Preferences::GetString(LevelStars::StarsKey), "3x27-1") << "nothing is rewritten before a win";

    // The win puts 2 at index 1, and writing the whole string turns the 7 and the - into 0.
    stars.RecordWin(1, 2);
    EXPECT_EQ(Preferences::GetString(LevelStars::StarsKey), "322001") << "the damaged entries are stored as none";
}

TEST_F(LevelStarsTest, StoredValuesOfTheWrongKindCountAsNoProgressAndWarn)
{
    Preferences::SetInt(LevelStars::StarsKey, 3);
    Preferences::SetString(LevelStars::HighestLevelKey, "nine");
    LevelStars& stars = MakeStars();
    EXPECT_EQ(engine::Log::CountCaptured(LogLevel::Warning), 2);
    EXPECT_EQ(stars.TotalStars(), 0);
    EXPECT_EQ(stars.HighestLevelReached(), 0);
    // Without this the mistyped stars would warn again, and the count below has to come from the
    // negative level alone.
    Preferences::DeleteAll();
    Preferences::SetInt(LevelStars::HighestLevelKey, -4);
    engine::Log::ClearCaptured();
    EXPECT_EQ(MakeStars().HighestLevelReached(), 0);
    EXPECT_EQ(engine::Log::CountCaptured(LogLevel::Warning), 1);
}

}  // namespace
