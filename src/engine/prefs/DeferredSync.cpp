/*
 * Syncs a file to storage from a thread of its own, some delay after it was written. Written()
 * marks a sync as pending and wakes Run(), which waits until it is due and calls SyncFile();
 * SyncNow() does the same work on the caller's thread. `_mutex` guards the flags, the due time and
 * the count, while `_syncing` lets one sync run at a time.
 */
#include "engine/prefs/DeferredSync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

DeferredSync::DeferredSync(std::filesystem::path file, std::chrono::milliseconds delay)
    : _file(std::move(file)), _delay(delay), _thread([this] { Run(); })
{}

DeferredSync::~DeferredSync()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // The thread must be joined before the last SyncNow(), which then picks up a sync that Run()
    // left pending.
    _wake.notify_all();
    _thread.join();
    SyncNow();
}

void DeferredSync::Written()
{
    std::lock_guard lock(_mutex);
    // Later writes do not move the due time: with a delay of 500 ms, writes at 0, 100 and 400 ms
    // share the sync due at 500.
    if (_pending) return;
    _pending = true;
    _due = std::chrono::steady_clock::now() + _delay;
    _wake.notify_all();
}

bool DeferredSync::SyncNow()
{
    {
        std::lock_guard lock(_mutex);
        if (!_pending) return true;
        _pending = false;
    }
    if (SyncFile()) return true;
    std::lock_guard lock(_mutex);
    _pending = true;
    return false;
}

int DeferredSync::SyncCount() const
{
    std::lock_guard lock(_mutex);
    return _syncs;
}

void DeferredSync::Run()
{
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (!_pending) {
            _wake.wait(lock, [this] { return _pending || _stopping; });
            continue;
        }
        if (_wake.wait_until(lock, _due, [this] { return _stopping; })) break;
        // SyncNow() may have taken the pending sync during the wait.
        if (!_pending) continue;
        // Writes from here on wait for the next sync: this one may start before them.
        _pending = false;
        lock.unlock();
        const bool synced = SyncFile();
        lock.lock();
        if (!synced && !_pending) {
            // Tried again after another delay.
            _pending = true;
            _due = std::chrono::steady_clock::now() + _delay;
        }
    }
}

bool DeferredSync::SyncFile()
{
    // Taken before `_mutex`, so callers must have released `_mutex` first.
    std::lock_guard syncing(_syncing);
    const int fd = open(_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Nothing of that name (removed, or its data moved into the main file): nothing to sync.
        return errno == ENOENT;
    }
    const bool synced = fdatasync(fd) == 0;
    close(fd);
    if (synced) {
        std::lock_guard lock(_mutex);
        ++_syncs;
    }
    return synced;
}

}  // namespace engine
