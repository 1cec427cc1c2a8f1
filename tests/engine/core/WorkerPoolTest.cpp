#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using engine::WorkerPool;

namespace {

// Runs that follow each other at once (taken up by spinning threads) and runs after a
// pause longer than the spin (taken up by threads woken from sleep): every part runs once
// per run, on a thread of its own, and what the parts wrote is seen when Run returns.
TEST(WorkerPool, EveryPartRunsOncePerRunWhetherThreadsSpinOrSleep)
{
    for (const int parts : {1, 2, 4}) {
        WorkerPool pool(parts);
        ASSERT_EQ(pool.Size(), parts);
        std::vector<int> written(static_cast<std::size_t>(parts), 0);
        std::vector<std::thread::id> threads(static_cast<std::size_t>(parts));
        std::atomic<int> calls{0};
        for (int run = 1; run <= 300; ++run) {
            auto job = [&](int part) {
                written[static_cast<std::size_t>(part)] = run;  // plain writes, read after Run
                threads[static_cast<std::size_t>(part)] = std::this_thread::get_id();
                calls.fetch_add(1, std::memory_order_relaxed);
            };
            pool.Run(job);
            for (int part = 0; part < parts; ++part) ASSERT_EQ(written[static_cast<std::size_t>(part)], run);
            ASSERT_EQ(calls.load(), run * parts);
            ASSERT_EQ(threads[0], std::this_thread::get_id());
            for (int part = 1; part < parts; ++part) ASSERT_NE(threads[static_cast<std::size_t>(part)], threads[0]);
            if (run % 50 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(3 * WorkerPool::kSpinMicroseconds));
            }
        }
    }
}

// A part that takes longer than the spin: the caller sleeps and is woken when it ends.
TEST(WorkerPool, CallerWaitsForASlowPart)
{
    WorkerPool pool(3);
    std::atomic<bool> slowDone{false};
    auto job = [&](int part) {
        if (part == 2) {
            std::this_thread::sleep_for(std::chrono::microseconds(5 * WorkerPool::kSpinMicroseconds));
            slowDone.store(true);
        }
    };
    pool.Run(job);
    EXPECT_TRUE(slowDone.load());
}

TEST(WorkerPool, DefaultPartsStaysWithinTheLimit)
{
    EXPECT_EQ(WorkerPool::DefaultParts(1), 1);
    EXPECT_GE(WorkerPool::DefaultParts(4), 1);
    EXPECT_LE(WorkerPool::DefaultParts(4), 4);
}

}  // namespace
