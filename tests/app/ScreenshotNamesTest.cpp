/*
 * Checks screenshot naming with tables of patterns. A usable pattern must raise no problem and is
 * then expanded with a frame number into a file name. An unusable one is checked but not expanded,
 * and its problem text is searched for the reason.
 */
#include "app/ScreenshotNames.h"

#include <gtest/gtest.h>

using namespace flingkeep;

TEST(ScreenshotNames, PatternsNameEachFrame)
{
    struct Case {
        const char* pattern;
        int frame;
        const char* name;
    };
    // The width is a minimum: 60 under %05d becomes 00060, and %3d pads 5 with two spaces. %%
    // gives one percent sign and takes no number.
    const Case cases[] = {
        {"shot.png", 7, "shot.png"},
        {"shot-%05d.png", 60, "shot-00060.png"},
        {"shot-%d.png", 123456, "shot-123456.png"},
        {"%3d.png", 5, "  5.png"},
        {"100%%-%02d.png", 7, "100%-07.png"},
        {"dir%%/f%d", 9, "dir%/f9"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ScreenshotPatternProblem(c.pattern, false).has_value()) << c.pattern;
        EXPECT_EQ(ScreenshotFileName(c.pattern, c.frame), c.name) << c.pattern;
    }
}

TEST(ScreenshotNames, UnusablePatternsAreNamed)
{
    struct Case {
        const char* pattern;
        bool several;
        const char* problem;
    };
    const Case cases[] = {
        {"shot.png", true, "several frames need a name pattern"},
        {"shot-%s.png", false, "'%' must start %d"},
        {"shot-%n.png", false, "'%' must start %d"},
        {"shot-%123d.png", false, "'%' must start %d"},
        {"shot-%d-%d.png", true, "more than once"},
        {"trailing%", false, "'%' must start %d"},
    };
    for (const Case& c : cases) {
        const auto problem = ScreenshotPatternProblem(c.pattern, c.several);
        ASSERT_TRUE(problem.has_value()) << c.pattern;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.pattern), std::string::npos) << *problem;
    }
    // The first row above refuses this same name, so the flag for several frames decides.
    EXPECT_FALSE(ScreenshotPatternProblem("shot.png", false).has_value());
}
