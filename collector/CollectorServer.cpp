/*
 * Turns HTTP requests into calls on the event store and the results into JSON replies. The
 * constructor sets the server's limits and routes; Bind must succeed before Run, which then serves
 * until Stop. The batch and figures routes leave every decision to HandleBatch and HandleFigures
 * and pass the returned Reply to Send. Handlers run on the pool's threads, so requests under way
 * at the same time share one store and one rate limiter.
 */
#include "CollectorServer.h"

#include "DashboardFigures.h"
#include "DashboardPage.h"
#include "Refusal.h"
#include "UtcTime.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <cmath>

namespace collector {
namespace {
Reply Error(int status, const std::string& message)
{
    return {status, nlohmann::json{{"error", message}}.dump(), 0};
}

void Send(const Reply& reply, httplib::Response& response)
{
    response.status = reply.status;
    if (reply.retryAfterSeconds > 0) {
        // Rounded up because the header takes whole seconds: a wait of 0.2 becomes 1, where a
        // plain cast would send 0 and invite a retry at once.
        response.set_header("Retry-After", std::to_string(static_cast<long>(std::ceil(reply.retryAfterSeconds))));
    }
    response.set_content(reply.body, "application/json");
}
}  // namespace

// The prefix must match exactly, case and single space included: "Bearer abc" gives "abc", "bearer
// abc" gives an empty text. An empty result never passes SameToken.
std::string BearerToken(std::string_view authorization)
{
    constexpr std::string_view prefix = "Bearer ";
    if (authorization.substr(0, prefix.size()) != prefix) return {};
    return std::string(authorization.substr(prefix.size()));
}

// The initialisers read _settings, not the parameter, which has been moved from by then. This
// relies on _settings being declared before the members built from it.
CollectorServer::CollectorServer(CollectorSettings settings, std::unique_ptr<EventStore> store)
    : _settings(std::move(settings)),
      _store(std::move(store)),
      _catalogue(_settings.customEvents),
      _rateLimiter(_settings.batchesPerSecond, _settings.burst),
      _server(std::make_unique<httplib::Server>())
{
    _limits.maxEvents = _settings.maxBatchRecords;
    // The library refuses a larger body with 413 before the route runs; the error handler below
    // supplies the text.
    _server->set_payload_max_length(_settings.maxBatchBytes);
    // A kept-alive connection holds a thread while it lasts: enough threads for many
    // senders at once, and connections kept for many requests, since the library listens
    // with a short backlog (5) that a burst of new connections overflows.
    _server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    _server->set_keep_alive_max_count(10000);
    // An idle connection gives its thread back after 5 seconds.
    _server->set_keep_alive_timeout(5);
    // Answers go out at once, not held back for the client's acknowledgement (Nagle).
    _server->set_tcp_nodelay(true);
    _server->set_read_timeout(10, 0);
    _server->set_write_timeout(10, 0);

    _server->Post("/v1/batches", [this](const httplib::Request& request, httplib::Response& response) {
        Send(HandleBatch(request.body, request.get_header_value("Authorization")), response);
    });
    _server->Get("/v1/dashboard", [this](const httplib::Request& request, httplib::Response& response) {
        Send(HandleFigures(request.get_header_value("Authorization")), response);
        response.set_header("Cache-Control", "no-store");
    });
    _server->Get("/dashboard", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(DashboardPageHtml(), "text/html; charset=utf-8");
        // The page's script and style are inline, so both must be allowed here; connect-src lets
        // the script fetch the figures from this same server and nowhere else.
        response.set_header("Content-Security-Policy",
                            "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; connect-src 'self'");
        response.set_header("Referrer-Policy", "no-referrer");
    });
    _server->Get("/healthz", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok\n", "text/plain");
    });
    // Called for error statuses, including those set by the routes. A reply that already has a
    // body came from Send and is kept; the rest get a JSON error, so clients can read every
    // refusal the same way.
    _server->set_error_handler([this](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        if (response.status == 413) {
            Send(Error(413, "batch too large: more than " + std::to_string(_settings.maxBatchBytes) + " bytes"), response);
        } else if (response.status == 404) {
            Send(Error(404, "no such address"), response);
        } else {
            Send(Error(response.status, "request refused"), response);
        }
    });
}

// Defined here because the header only forward-declares httplib::Server, and the unique_ptr needs
// the complete type to delete it.
CollectorServer::~CollectorServer() = default;

// With port 0 the result is the port the system picked, which the caller can learn only from here;
// with 8088 it is 8088 or -1.
int CollectorServer::Bind()
{
    if (_settings.port == 0) return _server->bind_to_any_port(_settings.listen);
    return _server->bind_to_port(_settings.listen, _settings.port) ? _settings.port : -1;
}

bool CollectorServer::Run() { return _server->listen_after_bind(); }

bool CollectorServer::IsRunning() const { return _server->is_running(); }

void CollectorServer::Stop() { _server->stop(); }

// Checks run in a fixed order: size, JSON, token, rate, contents, store. The token comes before
// the rate limiter so that a request without the right one cannot use up an install's allowance.
Reply CollectorServer::HandleBatch(std::string_view body, std::string_view authorization)
{
    // Declared outside the try so that the refusal handler can log it; it stays empty when the
    // document fails before the build is read.
    std::string build;
    try {
        // Repeats the server's own limit because this method can also be called without HTTP.
        if (body.size() > _settings.maxBatchBytes) {
            throw Refusal(413, "batch too large: more than " + std::to_string(_settings.maxBatchBytes) + " bytes");
        }
        const nlohmann::json document = ReadBatchDocument(body);
        if (document.contains("build") && document["build"].is_string()) build = document["build"].get<std::string>();
        const auto token = _settings.ingestTokens.find(build);
        // An unknown build and a wrong token get the same answer, so the reply does not tell which
        // builds exist.
        if (token == _settings.ingestTokens.end() || !SameToken(BearerToken(authorization), token->second)) {
            throw Refusal(401, "wrong or missing ingest token for this build");
        }
        if (document.contains("install_id") && document["install_id"].is_string()) {
            double retryAfter = 0;
            if (!_rateLimiter.Allow(document["install_id"].get<std::string>(), RateLimiter::Clock::now(), retryAfter)) {
                // Returned, not thrown: the Refusal handler below passes on only a status and a
                // message, and the wait would be lost.
                Reply reply = Error(429, "too many batches from this install; retry later");
                reply.retryAfterSeconds = retryAfter;
                return reply;
            }
        }
        const IngestBatch batch = CheckBatch(document, _catalogue, _limits, NowUtc());
        const EventStore::Outcome outcome = _store->Ingest(batch);
        // A duplicate is also a 200, so a sender that lost the first reply can repeat the batch
        // and learn that it is already kept.
        return {200,
                nlohmann::json{{"status", outcome == EventStore::Outcome::Stored ? "stored" : "duplicate"},
                               {"batch_id", batch.batchId},
                               {"records", batch.events.size()}}
                    .dump(),
                0};
    } catch (const Refusal& refusal) {
        // The build name is safe to log (it is checked text or says nothing); tokens never are.
        spdlog::warn("refused a batch (build {}): {} {}", IsValidIdentifier(build, 64) ? build : "?",
                     refusal.Status(), refusal.what());
        return Error(refusal.Status(), refusal.what());
    } catch (const StoreError& error) {
        spdlog::error("store failed: {}", error.what());
        // The cause goes to the log only; the sender gets a fixed text and a status that tells it
        // to try again.
        return Error(503, "the store is unavailable; retry later");
    }
}

Reply CollectorServer::HandleFigures(std::string_view authorization)
{
    if (!SameToken(BearerToken(authorization), _settings.dashboardToken)) {
        return Error(401, "wrong or missing dashboard token");
    }
    // The summary and the balance report are read anew for each request. A report that
    // ReadBalanceRuns rejects ends in the 500 below, while a missing one is no error.
    try {
        return {200, DashboardFigures(_store->Summary(), ReadBalanceRuns(_settings.balanceReport)).dump(), 0};
    } catch (const StoreError& error) {
        spdlog::error("store failed: {}", error.what());
        return Error(503, "the store is unavailable; retry later");
    } catch (const std::exception& error) {
        return Error(500, error.what());
    }
}

}  // namespace collector
