// Iteration spread over time on a tween sequence.

#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "toolkit/ListUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TeskWorks {
namespace {

// One callback call: the item and index it received and the clock time at which it ran.
struct Visit {
    std::string item;
    int index;
    float time;
};

class IterateWithIntervalTest : public ::testing::Test {
protected:
    // Runs 10 ms frames. Adding a half before the cast rounds to the nearest count, so a product
    // just under a whole number doesn't lose a frame.
    void RunSeconds(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) {
            runtime.RunFrame(0.01f);
        }
    }
    float Now() const { return engine::Time::TimeSinceStart(); }

    engine::Runtime runtime;
    std::vector<Visit> visits;
    // Stays at −1 until the completion callback runs, so a missing call can't pass for a time.
    float completedAt = -1;
};

// With a delay of 1 s and an interval of 0.5 s the visits fall at 1, 1.5 and 2 s. Completion comes
// with the last visit, with no further interval after it.
TEST_F(IterateWithIntervalTest, SpreadsTheItemsOverTime)
{
    std::vector<std::string> items{"a", "b", "c"};
    ListUtility::IterateWithInterval(
        items, 0.5f,
        [this](const std::string& item, int index) {
            visits.push_back({item, index, Now()});
        },
        [this] { completedAt = Now(); }, 1.0f);
    items[0] = "changed";  // read when the sequence was built
    RunSeconds(3);
    // Stops the test here if a visit is missing, since the loop below indexes the vector.
    ASSERT_EQ(visits.size(), 3u);
    const float expected[] = {1.0f, 1.5f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(visits[i].index, i);
        // The tolerance is three frames of 10 ms.
        EXPECT_NEAR(visits[i].time, expected[i], 0.03f) << i;
    }
    EXPECT_EQ(visits[0].item, "a");
    EXPECT_NEAR(completedAt, 2.0f, 0.03f);
}

TEST_F(IterateWithIntervalTest, BackwardAndWithoutIndexes)
{
    std::vector<int> items{1, 2, 3};
    std::vector<int> seen;
    ListUtility::IterateWithIntervalBack(items, 0.25f, [&](int item) { seen.push_back(item); });
    // One second leaves room for three intervals of 0.25 s; only the order is checked.
    RunSeconds(1);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
}

TEST_F(IterateWithIntervalTest, AnEmptyListOnlyWaitsTheDelay)
{
    std::vector<int> empty;
    ListUtility::IterateWithInterval(
        empty, 0.5f, [&](int) { visits.push_back({}); }, [this] { completedAt = Now(); }, 0.5f);
    RunSeconds(1);
    EXPECT_TRUE(visits.empty());
    // Delay and interval are both 0.5 s, so an interval wrongly added for the empty list would
    // show up as 1 s.
    EXPECT_NEAR(completedAt, 0.5f, 0.03f);
}

}  // namespace
}  // namespace TeskWorks
