#pragma once
// CollectorDelivery: delivers the analytics records that CollectorDeliveryListener queues
// to the maker's collector (flingkeep-collector), without holding up a frame.
//
// Off unless a collector address is given: the `_collectorUrl` field of the scene, or the
// command line's, which wins (OverrideTarget). Off as well when the player has switched
// sharing off (the preference "IsAnalyticsSharingOn" set to 0: then the queue and the
// install id are forgotten), and in runs whose preferences live in memory only (replays).
//
// Records wait in the AnalyticsOutbox beside the preference store until the collector
// acknowledges their batch. One batch is in flight at a time: a full one goes at once,
// else one at most every `_sendIntervalSeconds`; a batch the collector could not take
// is sent again after a pause that doubles with each failure (1 s up to 5 min, a little
// random, or the collector's Retry-After); one it refuses as malformed or unknown is
// dropped with a warning, since sending it again cannot help. Before the game ends, and
// when it goes to the background, what is queued is sent (the end waits up to 3 s).

#include "engine/core/Json.h"
#include "engine/platform/HttpRequest.h"
#include "engine/scene/Component.h"
#include "framework/analytics/AnalyticsOutbox.h"

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace TeskWorks::Analytics {

class CollectorDelivery : public engine::Component {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr const char* SharingPreferenceKey = "IsAnalyticsSharingOn";
    static constexpr const char* OutboxFileName = "analytics-outbox.db";

    // The collector address and ingest token given on the command line, over the scene's
    // (an empty address leaves the scene's).
    static void OverrideTarget(std::string url, std::string token);

    // Queues one record for the collector of the current runtime; nothing while delivery
    // is off.
    static void Enqueue(const engine::Json& record);

    bool IsDelivering() const { return _outbox != nullptr; }
    AnalyticsOutbox* Outbox() { return _outbox.get(); }
    // Sends what is queued, waiting at most `seconds`; true when the queue is empty.
    bool Flush(double seconds);

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroy() override;

    // The pause before retry number `failures` (from 1), `unit` from [0, 1).
    static double RetryDelaySeconds(int failures, double unit);

private:
    bool SharingAllowed() const;
    void Add(const engine::Json& record);
    void Pump(Clock::time_point now, bool force);
    void StartNext(Clock::time_point now, bool force);
    void Finish(Clock::time_point now);
    void Fail(Clock::time_point now, std::optional<double> retryAfter);
    void Stop();

    std::string _collectorUrl;
    std::string _ingestToken;
    std::string _build;
    int _capacity = 10000;
    int _batchRecords = 200;
    float _sendIntervalSeconds = 2.0f;
    float _requestTimeoutSeconds = 15.0f;

    std::unique_ptr<AnalyticsOutbox> _outbox;
    std::unique_ptr<engine::HttpRequest> _request;
    std::string _requestBatch;
    std::size_t _requestRecords = 0;
    int _failures = 0;
    Clock::time_point _nextAttempt{};
    Clock::time_point _lastSend{};
    bool _warnedToken = false;
    std::minstd_rand _jitter{std::random_device{}()};
};

}  // namespace TeskWorks::Analytics
