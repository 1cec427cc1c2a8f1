#include "RateLimiter.h"

#include <algorithm>

namespace collector {

bool RateLimiter::Allow(const std::string& install, Clock::time_point now, double& retryAfterSeconds)
{
    std::lock_guard lock(_mutex);
    Forget(now);
    auto [it, added] = _buckets.try_emplace(install, Bucket{_burst, now});
    Bucket& bucket = it->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens = std::min(_burst, bucket.tokens + std::max(0.0, elapsed) * _perSecond);
    bucket.updated = now;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return true;
    }
    retryAfterSeconds = (1.0 - bucket.tokens) / _perSecond;
    return false;
}

void RateLimiter::Forget(Clock::time_point now)
{
    // A bucket full again is the same as none: drop those now and then, so the map
    // holds only installs that sent lately.
    if (now - _lastSweep < std::chrono::seconds(60)) return;
    _lastSweep = now;
    const double refill = _burst / _perSecond;
    std::erase_if(_buckets, [&](const auto& entry) {
        return std::chrono::duration<double>(now - entry.second.updated).count() > refill;
    });
}

}  // namespace collector
