#pragma once
// RateLimiter: a token bucket per install: `burst` batches at once, then `perSecond`.
// Each collector process keeps its own buckets (behind a load balancer each process
// limits what reaches it).

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace collector {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst) : _perSecond(perSecond), _burst(burst) {}

    // True when `install` may send a batch now (and takes one from its bucket); else
    // `retryAfterSeconds` tells when it may.
    bool Allow(const std::string& install, Clock::time_point now, double& retryAfterSeconds);

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    void Forget(Clock::time_point now);

    double _perSecond;
    double _burst;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
    Clock::time_point _lastSweep{};
};

}  // namespace collector
