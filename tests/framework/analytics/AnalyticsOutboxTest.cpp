// The outbox keeps records across reopening until their batch is acknowledged, keeps a
// formed batch the same for every retry, and drops the oldest over its capacity, counted.

#include "framework/analytics/AnalyticsOutbox.h"
#include "framework/analytics/CollectorDelivery.h"

#include "engine/core/Log.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace TeskWorks::Analytics {
namespace {

class AnalyticsOutboxTest : public ::testing::Test {
protected:
    // The directory bears the running test's name, so the tests of this fixture do not share a
    // database.
    AnalyticsOutboxTest()
        : directory(testsupport::ScratchDirectory(std::string("analytics-outbox-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
    }
    // Runs after the test body has ended, so the outboxes held there are destroyed before their
    // file is removed.
    ~AnalyticsOutboxTest() override { std::filesystem::remove_all(directory); }
    // Each call opens the same file, so a second call stands for a restart. The default capacity
    // is far above what the tests add; records are dropped only where a test passes a smaller one.
    std::unique_ptr<AnalyticsOutbox> Open(std::size_t capacity = 100)
    {
        return AnalyticsOutbox::Open(directory / "analytics-outbox.db", capacity);
    }
    static std::string Record(int n) { return "{\"event\":\"Level_Start\",\"n\":" + std::to_string(n) + "}"; }

    std::filesystem::path directory;
};

TEST_F(AnalyticsOutboxTest, RecordsAndTheInstallIdOutliveTheProcessUntilAcknowledged)
{
    std::string install;
    {
        // Leaving this block destroys the outbox, so what is read below must have come from the
        // file.
        auto outbox = Open();
        install = outbox->InstallId();
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(outbox->Add("2026-01-01T00:00:00Z", Record(i)));
    }
    auto outbox = Open();
    EXPECT_EQ(outbox->InstallId(), install);
    EXPECT_EQ(install.size(), 32u);
    EXPECT_EQ(install.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(outbox->Size(), 5u);
    // The byte limit of 1 MiB is far more than these records need, so the count of 3 decides.
    // Sequence numbers start at 1: Record(2) has number 3, and the batch after this one starts at
    // 4.
    auto batch = outbox->NextBatch(3, 1 << 20);
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->entries.size(), 3u);
    EXPECT_EQ(batch->entries[0].seq, 1);
    EXPECT_EQ(batch->entries[2].record, Record(2));
    outbox->Acknowledge(batch->id);
    EXPECT_EQ(outbox->Size(), 2u);
    auto rest = outbox->NextBatch(3, 1 << 20);
    ASSERT_TRUE(rest);
    EXPECT_NE(rest->id, batch->id);
    EXPECT_EQ(rest->entries.front().seq, 4);
}

TEST_F(AnalyticsOutboxTest, AnUnacknowledgedBatchIsSentAgainAsItWasEvenAfterARestart)
{
    std::string id;
    {
        auto outbox = Open();
        for (int i = 0; i < 3; ++i) outbox->Add("2026-01-01T00:00:00Z", Record(i));
        id = outbox->NextBatch(2, 1 << 20)->id;
        outbox->Add("2026-01-01T00:00:01Z", Record(3));  // comes after the batch was formed
    }
    auto outbox = Open();
    // Ten are allowed and four are waiting, yet the batch formed earlier comes back with its two
    // records and its id.
    auto again = outbox->NextBatch(10, 1 << 20);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, id);
    ASSERT_EQ(again->entries.size(), 2u);
    EXPECT_EQ(again->entries[1].seq, 2);
}

TEST_F(AnalyticsOutboxTest, ABatchStaysUnderItsByteLimitButTakesAtLeastOneRecord)
{
    auto outbox = Open();
    // With its quotes each record has 5002 bytes: two make 10004 and fit in 12000, a third would
    // make 15006.
    const std::string big(5000, 'x');
    for (int i = 0; i < 4; ++i) outbox->Add("2026-01-01T00:00:00Z", "\"" + big + "\"");
    EXPECT_EQ(outbox->NextBatch(100, 12000)->entries.size(), 2u);
    const auto formed = outbox->NextBatch(100, 10);  // the batch formed before keeps its records
    EXPECT_EQ(formed->entries.size(), 2u);
    outbox->Acknowledge(formed->id);
    // No record fits in 10 bytes, but one is still taken; otherwise a large record would block the
    // outbox for good.
    EXPECT_EQ(outbox->NextBatch(100, 10)->entries.size(), 1u);
}

TEST_F(AnalyticsOutboxTest, OverItsCapacityTheOldestAreDroppedWithACountedWarning)
{
    {
        auto outbox = Open(3);
        for (int i = 0; i < 5; ++i) outbox->Add("2026-01-01T00:00:00Z", Record(i));
        EXPECT_EQ(outbox->Size(), 3u);
        EXPECT_EQ(outbox->Dropped(), 2);
    }
    auto outbox = Open(3);
    EXPECT_EQ(outbox->Dropped(), 2);
    auto batch = outbox->NextBatch(10, 1 << 20);
    ASSERT_EQ(batch->entries.size(), 3u);
    EXPECT_EQ(batch->entries[0].record, Record(2));
    // One warning for each dropped record; opening the full outbox again adds none.
    int warnings = 0;
    for (const auto& line : engine::Log::Captured()) {
        if (line.text.find("analytics outbox full (3 records)") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_NE(engine::Log::Captured().back().text.find("2 dropped so far"), std::string::npos);
}

TEST_F(AnalyticsOutboxTest, ClearingForgetsTheRecordsAndTheInstallId)
{
    auto outbox = Open();
    const std::string install = outbox->InstallId();
    outbox->Add("2026-01-01T00:00:00Z", Record(0));
    outbox->Clear();
    EXPECT_EQ(outbox->Size(), 0u);
    EXPECT_FALSE(outbox->NextBatch(10, 1 << 20));
    EXPECT_NE(outbox->InstallId(), install);
    // A second opening finds the new id in the file, so it was stored and not just changed in
    // memory.
    EXPECT_EQ(Open()->InstallId(), outbox->InstallId());
}

// The pause is 2 to the power of (attempt - 1) seconds, at most 300. The second argument varies
// it: 0.5 changes nothing and 0.0 takes off a fifth, so attempt 4 gives 8 * 0.8 = 6.4 and attempt
// 30 gives 300 * 0.8 = 240. The limit also holds after the variation, as 0.99 still gives 300.
TEST(CollectorDeliveryRetryTest, PausesDoubleUpToFiveMinutesWithALittleChance)
{
    EXPECT_DOUBLE_EQ(CollectorDelivery::RetryDelaySeconds(1, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(CollectorDelivery::RetryDelaySeconds(2, 0.5), 2.0);
    EXPECT_DOUBLE_EQ(CollectorDelivery::RetryDelaySeconds(5, 0.5), 16.0);
    EXPECT_DOUBLE_EQ(CollectorDelivery::RetryDelaySeconds(4, 0.0), 6.4);
    EXPECT_DOUBLE_EQ(CollectorDelivery::RetryDelaySeconds(30, 0.99), 300.0);
    EXPECT_DOUBLE_EQ(CollectorDelivery::RetryDelaySeconds(30, 0.0), 240.0);
}

}  // namespace
}  // namespace TeskWorks::Analytics
