/*
 * Splits one job between the calling thread and a fixed set of threads that spin briefly, then
 * sleep, while they wait for work. RunParts stores the call and context, then raises the
 * generation; each Work loop notices the change, runs its own part and counts the pending parts
 * down, and RunParts returns once that count is zero. Every run uses the same fields, so one run
 * must end before another begins.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Spins until `ready()` or until kSpinMicroseconds have passed; returns ready().
template <typename Ready>
bool SpinFor(Ready&& ready)
{
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::microseconds(WorkerPool::kSpinMicroseconds);
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready()) return true;
            CpuRelax();
        }
        if (Clock::now() >= until) return ready();
    }
}

}  // namespace

WorkerPool::WorkerPool(int parts) : _parts(std::max(parts, 1))
{
    _threads.reserve(static_cast<std::size_t>(_parts - 1));
    for (int part = 1; part < _parts; ++part) _threads.emplace_back([this, part] { Work(part); });
}

WorkerPool::~WorkerPool()
{
    {
        // Taking the mutex closes the gap between a thread's check and its sleep; a notify lost
        // there would leave join waiting forever.
        const std::lock_guard lock(_mutex);
        _stop.store(true, std::memory_order_release);
    }
    _start.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

int WorkerPool::DefaultParts(int limit)
{
    // hardware_concurrency may return 0 when the count is unknown; the outer max turns that into
    // 1.
    const auto hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, std::min(hardware, limit));
}

void WorkerPool::RunParts(Call call, void* context)
{
    if (_parts > 1) {
        {
            // Under the lock, so that a thread about to sleep sees the new job.
            const std::lock_guard lock(_mutex);
            _call = call;
            _context = context;
            // Relaxed is enough: the release increment of the generation below publishes this
            // count, the call and the context to threads that spin without the lock.
            _pending.store(_parts - 1, std::memory_order_relaxed);
            _generation.fetch_add(1, std::memory_order_release);
        }
        _start.notify_all();
    }
    call(context, 0);
    if (_parts > 1) {
        auto finished = [this] { return _pending.load(std::memory_order_acquire) == 0; };
        if (!SpinFor(finished)) {
            std::unique_lock lock(_mutex);
            _done.wait(lock, finished);
        }
        _call = nullptr;
        _context = nullptr;
    }
}

void WorkerPool::Work(int part)
{
    // Starts at 0 like the generation, so a thread that first gets here after a run was published
    // sees 1 != 0 and still takes its part.
    std::uint64_t seen = 0;
    for (;;) {
        auto woken = [&] {
            return _stop.load(std::memory_order_acquire) || _generation.load(std::memory_order_acquire) != seen;
        };
        if (!SpinFor(woken)) {
            std::unique_lock lock(_mutex);
            _start.wait(lock, woken);
        }
        if (_stop.load(std::memory_order_acquire)) return;
        seen = _generation.load(std::memory_order_acquire);
        _call(_context, part);
        if (_pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            // Through the lock, so that a caller about to sleep sees the count reach zero.
            {
                const std::lock_guard lock(_mutex);
            }
            _done.notify_one();
        }
    }
}

}  // namespace engine
