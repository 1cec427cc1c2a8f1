#pragma once
// DeferredSync: puts a file's written data on storage soon after it was written, on a
// thread of its own, so the writer does not wait for the disk.
//
// A write that has returned is in the operating system's cache: a crash of the program
// loses none of it, only a power cut or a crash of the system can. Written() notes that
// the file holds data not yet on storage; the thread syncs it (fdatasync) at most `delay`
// later, one sync for every write of that span. Destroying it syncs whatever is pending.
// The file is named, not held open by the writer: it is opened by name at each sync and
// may be replaced in between (a new file of that name is the one synced).

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

class DeferredSync {
public:
    DeferredSync(std::filesystem::path file, std::chrono::milliseconds delay);
    ~DeferredSync();
    DeferredSync(const DeferredSync&) = delete;
    DeferredSync& operator=(const DeferredSync&) = delete;

    // The file holds written data that is not on storage yet.
    void Written();
    // Syncs now what is pending, waiting for it. True when nothing is left pending.
    bool SyncNow();
    // How many syncs reached storage (for tests and measurements).
    int SyncCount() const;

private:
    void Run();
    bool SyncFile();

    const std::filesystem::path _file;
    const std::chrono::milliseconds _delay;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _pending = false;
    bool _stopping = false;
    std::chrono::steady_clock::time_point _due;
    int _syncs = 0;
    // One sync at a time, whether the thread's or SyncNow()'s.
    std::mutex _syncing;
    std::thread _thread;
};

}  // namespace engine
