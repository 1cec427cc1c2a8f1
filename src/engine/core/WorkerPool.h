#pragma once
// WorkerPool: a few threads, started once, that run one job split into `Size()` parts:
// Run(job) calls job(0) on the calling thread and job(1) .. job(Size() - 1) on the pool's
// threads, and returns when all parts are done. A pool of one runs everything on the
// calling thread. Nothing is allocated per run.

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

private:
    using Call = void (*)(void*, int);
    void RunParts(Call call, void* context);
    void Work(int part);

    int _parts;
    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _start;
    std::condition_variable _done;
    Call _call = nullptr;
    void* _context = nullptr;
    std::uint64_t _generation = 0;
    int _pending = 0;
    bool _stop = false;
};

}  // namespace engine
