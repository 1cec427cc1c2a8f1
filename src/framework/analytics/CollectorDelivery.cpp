/*
 * Moves analytics records from a persistent outbox to an HTTP collector in batches, driven by the
 * frame loop. Enqueue finds the active component through per-runtime state, and Add writes the
 * record to the outbox. Pump polls the request in flight, lets Finish settle its answer, then asks
 * StartNext for another. A batch is removed through Acknowledge only after an answer, so one
 * without an answer stays queued. Flush runs the same steps in a waiting loop when the application
 * quits or the component is destroyed.
 */
#include "framework/analytics/CollectorDelivery.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/UtcClock.h"

#include <algorithm>
#include <cmath>

#ifndef FLINGKEEP_BUILD
#define FLINGKEEP_BUILD "0.0.0"
#endif

namespace TeskWorks::Analytics {
namespace {
struct CommandLineTarget {
    std::string url;
    std::string token;
};
// One value for the whole process, read in OnCreate, so a target set after the component is
// created has no effect on it.
CommandLineTarget& Override()
{
    static CommandLineTarget target;
    return target;
}

// The delivery of the current runtime, set while one is delivering.
struct DeliveryState {
    CollectorDelivery* delivery = nullptr;
};
DeliveryState& State() { return engine::Runtime::CurrentClassState<DeliveryState>(); }

constexpr std::size_t kMaxBatchBytes = 60 * 1024;  // under a browser's keepalive limit
}  // namespace

void CollectorDelivery::OverrideTarget(std::string url, std::string token)
{
    Override() = {std::move(url), std::move(token)};
}

// Doubles from 1 s and spreads the result by 20 percent either way, so that many clients do not
// retry in step. Failure 4 gives a base of 8 s and a pause of 6.4 to 9.6 s; failure 10 would give
// 512 s, is cut to 300 s and ends between 240 and 300 s. The clamp keeps the exponent within 0 to
// 20 for any count.
double CollectorDelivery::RetryDelaySeconds(int failures, double unit)
{
    const double base = std::min(300.0, std::pow(2.0, std::clamp(failures - 1, 0, 20)));
    return std::min(300.0, base * (0.8 + 0.4 * unit));
}

void CollectorDelivery::Reflect(engine::Fields& f)
{
    f("_collectorUrl", _collectorUrl)("_ingestToken", _ingestToken)("_build", _build)("_capacity", _capacity)(
        "_batchRecords", _batchRecords)("_sendIntervalSeconds", _sendIntervalSeconds)("_requestTimeoutSeconds",
                                                                                      _requestTimeoutSeconds);
}

bool CollectorDelivery::SharingAllowed() const
{
    return engine::Preferences::GetInt(SharingPreferenceKey, 1) != 0;
}

void CollectorDelivery::OnCreate()
{
    // A command-line token counts only together with an address; an address without a token keeps
    // the scene's token.
    if (!Override().url.empty()) {
        _collectorUrl = Override().url;
        if (!Override().token.empty()) _ingestToken = Override().token;
    }
    if (_build.empty()) _build = FLINGKEEP_BUILD;
    if (_collectorUrl.empty()) return;
    if (_collectorUrl.rfind("http://", 0) != 0 && _collectorUrl.rfind("https://", 0) != 0) {
        engine::Log::Warning("CollectorDelivery: collector address \"{}\" is not http:// or https://; analytics are not delivered",
                             _collectorUrl);
        return;
    }
    const std::filesystem::path preferences = engine::Preferences::Current().DatabaseFile();
    if (preferences.empty()) return;  // preferences in memory: a replay, whose events were delivered when played
    _outbox = AnalyticsOutbox::Open(preferences.parent_path() / OutboxFileName, static_cast<std::size_t>(std::max(1, _capacity)));
    if (!_outbox) return;
    // Records left from an earlier run must not wait on once sharing is off.
    if (!SharingAllowed() && _outbox->Size() > 0) _outbox->Clear();
    // Set last, after every early return: a delivery found through State() has an open outbox,
    // which is why Add uses _outbox without a check.
    State().delivery = this;
}

void CollectorDelivery::OnDestroy()
{
    // Returns at once if OnAppQuit already emptied the queue.
    Flush(3.0);
    Stop();
}

void CollectorDelivery::OnAppQuit() { Flush(3.0); }

void CollectorDelivery::OnAppPause(bool paused)
{
    // Off to the background, maybe for good: send what is queued now.
    if (paused && _outbox) Pump(Clock::now(), true);
}

void CollectorDelivery::Stop()
{
    // The request goes first, then the pointer, then the outbox, so Enqueue cannot reach a
    // component whose outbox is gone. The comparison leaves another component's registration
    // alone.
    _request.reset();
    if (State().delivery == this) State().delivery = nullptr;
    _outbox.reset();
}

void CollectorDelivery::Enqueue(const engine::Json& record)
{
    if (CollectorDelivery* delivery = State().delivery) delivery->Add(record);
}

void CollectorDelivery::Add(const engine::Json& record)
{
    // Read for each record, so switching sharing off takes effect before the next Pump clears the
    // queue.
    if (!SharingAllowed()) return;
    _outbox->Add(engine::UtcClock::FormatIso8601(engine::UtcClock::Now()), record.dump());
}

void CollectorDelivery::OnFrame()
{
    if (_outbox) Pump(Clock::now(), false);
}

// A finished request is settled and the next one started in the same call, so a backlog does not
// lose a frame between batches.
void CollectorDelivery::Pump(Clock::time_point now, bool force)
{
    if (!SharingAllowed()) {
        // The player switched sharing off: nothing more leaves, and what waits is forgotten.
        _request.reset();
        if (_outbox->Size() > 0) _outbox->Clear();
        return;
    }
    if (_request) {
        if (!_request->Poll()) return;
        Finish(now);
    }
    StartNext(now, force);
}

void CollectorDelivery::StartNext(Clock::time_point now, bool force)
{
    // Even a forced send respects the single request in flight and the pause after a failure;
    // force only skips the interval check below.
    if (_request || _outbox->Size() == 0 || now < _nextAttempt) return;
    // With the default 200 records and 2 s, 200 waiting records go now, while 199 wait until 2 s
    // after the last send.
    const bool full = _outbox->Size() >= static_cast<std::size_t>(_batchRecords);
    if (!force && !full && now - _lastSend < std::chrono::duration<double>(_sendIntervalSeconds)) return;
    std::optional<AnalyticsOutbox::Batch> batch =
        _outbox->NextBatch(static_cast<std::size_t>(std::max(1, _batchRecords)), kMaxBatchBytes);
    if (!batch) return;
    std::string body = "{\"batch_id\":" + engine::Json(batch->id).dump() + ",\"install_id\":" +
                       engine::Json(_outbox->InstallId()).dump() + ",\"build\":" + engine::Json(_build).dump() +
                       ",\"events\":[";
    for (std::size_t i = 0; i < batch->entries.size(); ++i) {
        const AnalyticsOutbox::Entry& entry = batch->entries[i];
        // The record is already JSON text from dump(), so it is spliced in as it is; encoding it
        // again would turn the object into a string.
        body += (i ? ",{\"seq\":" : "{\"seq\":") + std::to_string(entry.seq) + ",\"time\":\"" + entry.time +
                "\",\"record\":" + entry.record + "}";
    }
    body += "]}";
    std::vector<std::string> headers = {"Content-Type: application/json"};
    if (!_ingestToken.empty()) headers.push_back("Authorization: Bearer " + _ingestToken);
    std::string url = _collectorUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    _request = std::make_unique<engine::HttpRequest>(url + "/v1/batches", headers, std::move(body), _requestTimeoutSeconds);
    // The batch is local to this call, so its id is kept for Finish to acknowledge.
    _requestBatch = batch->id;
    _requestRecords = batch->entries.size();
    _lastSend = now;
}

void CollectorDelivery::Finish(Clock::time_point now)
{
    // Moving the request out leaves _request empty on every return path, which lets StartNext
    // begin another.
    std::unique_ptr<engine::HttpRequest> request = std::move(_request);
    const int status = request->Status();
    if (status == 200) {
        _outbox->Acknowledge(_requestBatch);
        _failures = 0;
        _warnedToken = false;
        return;
    }
    if (status == 400 || status == 413 || status == 422) {
        // Sending this batch again cannot help: drop it rather than hold back the rest.
        engine::Log::Warning("the analytics collector refused batch {} ({} records) for good: {} {}", _requestBatch,
                             _requestRecords, status, request->ResponseBody().substr(0, 200));
        _outbox->Acknowledge(_requestBatch);
        return;
    }
    // Warns once until a 200 resets the flag, then falls through to Fail like any other temporary
    // refusal.
    if ((status == 401 || status == 403) && !_warnedToken) {
        engine::Log::Warning("the analytics collector refused the ingest token of build {}; records stay queued", _build);
        _warnedToken = true;
    }
    std::optional<double> retryAfter;
    if (status == 429) {
        const std::string header = request->ResponseHeader("Retry-After");
        char* end = nullptr;
        // Only a leading number counts: "120" waits 120 s, "900" is cut to 300 s, and a date
        // yields no number, so the computed pause applies.
        const double seconds = std::strtod(header.c_str(), &end);
        if (!header.empty() && end != header.c_str() && seconds >= 0) retryAfter = std::min(seconds, 300.0);
    }
    Fail(now, retryAfter);
}

void CollectorDelivery::Fail(Clock::time_point now, std::optional<double> retryAfter)
{
    ++_failures;
    const double delay =
        retryAfter ? *retryAfter : RetryDelaySeconds(_failures, std::uniform_real_distribution<double>(0, 1)(_jitter));
    _nextAttempt = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
}

// Gives up at the deadline, during a retry pause or once a failure is on record. With delivery or
// sharing off there is nothing to send, which counts as success.
bool CollectorDelivery::Flush(double seconds)
{
    if (!_outbox || !SharingAllowed()) return true;
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
        if (!_request) {
            if (_outbox->Size() == 0) return true;
            // A failure a moment ago still counts: the end does not hammer a collector that is down.
            if (Clock::now() < _nextAttempt) return false;
            StartNext(Clock::now(), true);
            if (!_request) return _outbox->Size() == 0;
        }
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        // Running out of time leaves the request in place; a later Pump or Flush can still settle
        // it, unless Stop discards it first.
        if (!_request->Wait(std::max(0.0, left))) return false;
        Finish(Clock::now());
        if (_failures > 0) return false;
    }
    return _outbox->Size() == 0;
}

}  // namespace TeskWorks::Analytics
