#include "engine/core/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(int parts) : _parts(std::max(parts, 1))
{
    _threads.reserve(static_cast<std::size_t>(_parts - 1));
    for (int part = 1; part < _parts; ++part) _threads.emplace_back([this, part] { Work(part); });
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(_mutex);
        _stop = true;
    }
    _start.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

int WorkerPool::DefaultParts(int limit)
{
    const auto hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, std::min(hardware, limit));
}

void WorkerPool::RunParts(Call call, void* context)
{
    if (_parts > 1) {
        {
            const std::lock_guard lock(_mutex);
            _call = call;
            _context = context;
            _pending = _parts - 1;
            ++_generation;
        }
        _start.notify_all();
    }
    call(context, 0);
    if (_parts > 1) {
        std::unique_lock lock(_mutex);
        _done.wait(lock, [this] { return _pending == 0; });
        _call = nullptr;
        _context = nullptr;
    }
}

void WorkerPool::Work(int part)
{
    std::uint64_t seen = 0;
    for (;;) {
        Call call = nullptr;
        void* context = nullptr;
        {
            std::unique_lock lock(_mutex);
            _start.wait(lock, [&] { return _stop || _generation != seen; });
            if (_stop) return;
            seen = _generation;
            call = _call;
            context = _context;
        }
        call(context, part);
        bool last = false;
        {
            const std::lock_guard lock(_mutex);
            last = --_pending == 0;
        }
        if (last) _done.notify_one();
    }
}

}  // namespace engine
