#pragma once
// WorkerPool: a few threads, started once, that run one job split into `Size()` parts:
// Run(job) calls job(0) on the calling thread and job(1) .. job(Size() - 1) on the pool's
// threads, and returns when all parts are done. A pool of one runs everything on the
// calling thread. Nothing is allocated per run.
//
// Jobs come in bursts (a frame is recorded, then painted, at once), so a thread that has
// finished a part, and the caller waiting for the parts, first spin for a short while
// (kSpinMicroseconds) before they sleep: a job that follows at once is taken up without a
// sleeping thread being woken, which costs tens of microseconds on a busy machine.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // `parts` parts per run (at least 1): parts - 1 threads.
    explicit WorkerPool(int parts);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Size() const { return _parts; }

    // Calls job(part) for every part in [0, Size()), part 0 on this thread; returns when
    // every call has returned. `job` must be safe to call from several threads at once.
    template <typename Job>
    void Run(Job& job)
    {
        RunParts([](void* context, int part) { (*static_cast<Job*>(context))(part); }, &job);
    }

    // min(hardware threads, `limit`), at least 1.
    static int DefaultParts(int limit);

    // How long a thread out of work spins before it sleeps.
    static constexpr int kSpinMicroseconds = 200;

private:
    using Call = void (*)(void*, int);
    void RunParts(Call call, void* context);
    void Work(int part);

    int _parts;
    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _start;
    std::condition_variable _done;
    // Written before _generation moves on, read by the threads after they saw it move.
    Call _call = nullptr;
    void* _context = nullptr;
    std::atomic<std::uint64_t> _generation{0};
    std::atomic<int> _pending{0};
    std::atomic<bool> _stop{false};
};

}  // namespace engine
