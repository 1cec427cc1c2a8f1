// The runtime's UTC clock: simulated from a start moment, or the wall clock; its text form.

#include "engine/scene/UtcClock.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UtcClock, ASimulatedClockAdvancesWithTheRuntimesRealTime)
{
    Runtime runtime;
    EXPECT_EQ(UtcClock::FormatIso8601(UtcClock::Now()), "2026-01-01T00:00:00Z");
    UtcClock::StartAt(*UtcClock::ParseIso8601("2026-03-05T23:59:30Z"));
    // 60 * 45 frames of 1/60 s are 45 s, which carries 23:59:30 past midnight to 00:00:15 on the
    // next day.
    for (int i = 0; i < 60 * 45; ++i) runtime.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(UtcClock::FormatIso8601(UtcClock::Now()), "2026-03-06T00:00:15Z");
    EXPECT_FALSE(UtcClock::IsWallClock());
}

TEST(UtcClock, TheWallClockIsTheSystemsTime)
{
    Runtime runtime;
    UtcClock::UseWallClock();
    // The two clocks are read one after the other, so they differ slightly; the check allows less
    // than 5 s in either direction.
    const auto difference = UtcClock::Now() - std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(difference), std::chrono::seconds(5));
}

TEST(UtcClock, OnlyRealDatesOfTheIsoFormReadBack)
{
    for (const char* good : {"2026-01-01T00:00:00Z", "2024-02-29T23:59:59Z", "1999-12-31T12:00:00Z"}) {
        const auto moment = UtcClock::ParseIso8601(good);
        ASSERT_TRUE(moment.has_value()) << good;
        // Formatting the parsed moment has to give the same text, so a leap day that slid to 1
        // March would be caught.
        EXPECT_EQ(UtcClock::FormatIso8601(*moment), good);
    }
    // Many of these are one step from a valid form: 2025 has no 29 February, hour 24 is out of
    // range, and an offset stands where Z is required.
    for (const char* bad : {"", "2026-01-01", "2026-01-01T00:00:00", "2026-01-01 00:00:00Z", "2025-02-29T00:00:00Z",
                            "2026-13-01T00:00:00Z", "2026-01-01T24:00:00Z", "2026-01-01T00:60:00Z",
                            "2026-01-01T00:00:00+01:00", "+026-01-01T00:00:00Z"}) {
        EXPECT_FALSE(UtcClock::ParseIso8601(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace engine
