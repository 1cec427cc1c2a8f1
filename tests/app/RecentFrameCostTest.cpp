// The debug overlay's frame cost covers the last second only: a slow start is forgotten.

#include "app/RecentFrameCost.h"

#include <gtest/gtest.h>

using flingkeep::RecentFrameCost;

TEST(RecentFrameCostTest, AverageAndMaximumOfTheLastSecond)
{
    RecentFrameCost cost;
    EXPECT_EQ(cost.MeanMs(), 0.0);
    EXPECT_EQ(cost.MaxMs(), 0.0);
    cost.Add(0.1, 40.0);  // a slow first frame
    cost.Add(0.2, 2.0);
    EXPECT_DOUBLE_EQ(cost.MeanMs(), 21.0);
    EXPECT_DOUBLE_EQ(cost.MaxMs(), 40.0);
    // 60 frames a second for two seconds at 1 ms, then one of 3 ms.
    for (int i = 1; i <= 120; ++i) cost.Add(0.2 + i / 60.0, 1.0);
    EXPECT_NEAR(cost.MeanMs(), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(cost.MaxMs(), 1.0);
    cost.Add(2.31, 3.0);
    EXPECT_NEAR(cost.MeanMs(), (54 * 1.0 + 3.0) / 55, 1e-9);
    EXPECT_DOUBLE_EQ(cost.MaxMs(), 3.0);
}
