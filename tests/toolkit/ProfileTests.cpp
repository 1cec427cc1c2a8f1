// The static profiler: unmatched ends, restarts and the results report.

#include "engine/core/Log.h"
#include "toolkit/Profile.h"

#include <gtest/gtest.h>

#include <thread>

namespace TeskWorks {
namespace {

using engine::Log;
using engine::LogLevel;

// Exercises a profiler whose state is static and therefore outlives a single test. SetUp clears
// both the profiler and the captured log, without which points and messages from one test would
// upset the counts in the next. The tests start and end tags, then read the stored points or the
// one logged report.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetConsoleOutput(false);
        Log::ClearCaptured();
        Profile::Reset();
    }
};

TEST_F(ProfileTest, EndingAnUnstartedTagOnlyLogs)
{
    Profile::EndProfile("never");
    EXPECT_TRUE(Log::ContainsCaptured(
        LogLevel::Error, "Can only end profiling for a tag which has already been started (tag was never)"));
    EXPECT_TRUE(Profile::Points().empty());
}

TEST_F(ProfileTest, ASecondStartRestartsTheMeasurement)
{
    Profile::StartProfile("load");
    // Had the second start kept the first one's time, the total would be at least 60 ms. The limit
    // of 50 ms below tells the two apart, and the single call shows that only a completed
    // measurement counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Profile::StartProfile("load");
    Profile::EndProfile("load");
    ASSERT_EQ(Profile::Points().size(), 1u);
    const Profile::ProfilePoint& point = Profile::Points()[0].second;
    EXPECT_EQ(point.totalCalls, 1);
    EXPECT_LT(point.totalTime, std::chrono::milliseconds(50));
}

TEST_F(ProfileTest, ReportListsEndedTagsInOrder)
{
    Profile::StartProfile("first");
    Profile::EndProfile("first");
    // This tag is never ended, so it has no finished measurement and must be missing from the
    // report.
    Profile::StartProfile("open");
    Profile::StartProfile("twice");
    Profile::EndProfile("twice");
    Profile::StartProfile("twice");
    Profile::EndProfile("twice");
    Profile::PrintResults();

    // The whole report is one log entry, so its parts can be searched for in a single text.
    ASSERT_EQ(Log::Captured().size(), 1u);
    const std::string& text = Log::Captured()[0].text;
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Info);
    const std::string rule(28, '=');
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(text.rfind(rule + "\n\t\t\t\tProfile results:\n" + rule + "\n\nProfile first took ", 0), 0u);
    EXPECT_NE(text.find(" seconds to complete over 1 iteration, averaging "), std::string::npos);
    EXPECT_NE(text.find("\nProfile twice took "), std::string::npos);
    EXPECT_NE(text.find(" over 2 iterations, averaging "), std::string::npos);
    EXPECT_LT(text.find("Profile first"), text.find("Profile twice"));
    EXPECT_EQ(text.find("open"), std::string::npos);
    EXPECT_NE(text.find("seconds per call\n\n" + rule + "\n\t\tTotal runtime: "), std::string::npos);
    // The 9 is the length of " seconds" plus the line break, so the tail compared is exactly that
    // and the closing rule.
    EXPECT_EQ(text.substr(text.size() - rule.size() - 9), " seconds\n" + rule);

    // Nine decimals per duration.
    size_t took = text.find("took ") + 5;
    size_t seconds = text.find(" seconds", took);
    std::string duration = text.substr(took, seconds - took);
    // Counts the characters after the point: a text of 11 characters with the point at index 1
    // gives 11 − 1 − 1 = 9.
    EXPECT_EQ(duration.size() - duration.find('.') - 1, 9u) << duration;
}

TEST_F(ProfileTest, ClockAdvances)
{
    auto first = Profile::UtcNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(Profile::UtcNow(), first);
}

}  // namespace
}  // namespace TeskWorks
