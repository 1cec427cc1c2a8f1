// DeferredSync: written data reaches storage within the delay even when nothing follows,
// one sync serves every write of its span, and a sync asked for now or at the end leaves
// nothing pending.

#include "PrefsTestSupport.h"

#include "engine/prefs/DeferredSync.h"

#include <chrono>
#include <thread>

using engine::DeferredSync;
using prefs_test::ScratchFolder;
using namespace std::chrono_literals;

namespace {

// Waits up to 10 s for `sync` to reach `count` syncs; the time it took.
std::chrono::steady_clock::duration WaitForSyncs(const DeferredSync& sync, int count)
{
    const auto start = std::chrono::steady_clock::now();
    while (sync.SyncCount() < count && std::chrono::steady_clock::now() - start < 10s) {
        std::this_thread::sleep_for(1ms);
    }
    return std::chrono::steady_clock::now() - start;
}

TEST(DeferredSync, ALastWriteReachesStorageAfterTheDelayWithOneSyncForItsWholeSpan)
{
    ScratchFolder folder;
    const auto file = folder / "log";
    prefs_test::WriteBytes(file, "written");
    DeferredSync sync(file, 50ms);
    EXPECT_EQ(sync.SyncCount(), 0);

    sync.Written();
    sync.Written();
    sync.Written();
    const auto waited = WaitForSyncs(sync, 1);
    EXPECT_EQ(sync.SyncCount(), 1);
    EXPECT_GE(waited, 40ms);
    std::this_thread::sleep_for(120ms);
    EXPECT_EQ(sync.SyncCount(), 1) << "synced again with nothing written";

    // A write after the sync is synced again on its own.
    sync.Written();
    WaitForSyncs(sync, 2);
    EXPECT_EQ(sync.SyncCount(), 2);
}

TEST(DeferredSync, SyncingNowOrAtTheEndLeavesNothingPending)
{
    ScratchFolder folder;
    const auto file = folder / "log";
    prefs_test::WriteBytes(file, "written");
    const auto start = std::chrono::steady_clock::now();
    {
        DeferredSync sync(file, 10s);
        EXPECT_TRUE(sync.SyncNow());
        EXPECT_EQ(sync.SyncCount(), 0) << "nothing was pending";
        sync.Written();
        EXPECT_TRUE(sync.SyncNow());
        EXPECT_EQ(sync.SyncCount(), 1);
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(sync.SyncCount(), 1);
        sync.Written();
        // Destroyed well before its delay: the pending write is synced on the way out,
        // without waiting for the delay.
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // A file that is gone has nothing left to sync.
    DeferredSync missing(folder / "gone", 10s);
    missing.Written();
    EXPECT_TRUE(missing.SyncNow());
    EXPECT_EQ(missing.SyncCount(), 0);
}

}  // namespace
