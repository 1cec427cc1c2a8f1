#pragma once
// CollectorServer: the collector's HTTP interface.
//   POST /v1/batches      a batch from a game (BatchParser), with "Authorization: Bearer
//                         <ingest token of its build>"; 200 {"status": "stored"} or
//                         {"status": "duplicate"}, else a refusal {"error": "..."}: 400
//                         malformed, 401 wrong token, 413 too large, 422 unknown event,
//                         429 too many batches from one install (with Retry-After), 503
//                         the store failed. A refused batch stores nothing.
//   GET  /v1/dashboard    the dashboard's figures (DashboardFigures), with "Authorization:
//                         Bearer <dashboard token>"
//   GET  /dashboard       the page that draws them; it holds no data itself and asks for
//                         the token (or takes it from the address's #token=...)
//   GET  /healthz         "ok" while the collector runs, for a load balancer
// No token is ever written to the log.

#include "BatchParser.h"
#include "CollectorSettings.h"
#include "EventStore.h"
#include "RateLimiter.h"

#include <memory>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace collector {

struct Reply {
    int status = 200;
    std::string body;
    double retryAfterSeconds = 0;
};

class CollectorServer {
public:
    CollectorServer(CollectorSettings settings, std::unique_ptr<EventStore> store);
    ~CollectorServer();

    // Binds the listening socket (port 0 takes any free one); returns the port, or -1.
    int Bind();
    // Serves until Stop(); false when it could not.
    bool Run();
    // True once Run() listens (Stop() before then does not stop it).
    bool IsRunning() const;
    void Stop();

    // The replies, without HTTP (the routes call these).
    Reply HandleBatch(std::string_view body, std::string_view authorization);
    Reply HandleFigures(std::string_view authorization);

    EventStore& Store() { return *_store; }

private:
    CollectorSettings _settings;
    std::unique_ptr<EventStore> _store;
    EventCatalogue _catalogue;
    BatchLimits _limits;
    RateLimiter _rateLimiter;
    std::unique_ptr<httplib::Server> _server;
};

// The bearer token of an Authorization header, or empty.
std::string BearerToken(std::string_view authorization);

}  // namespace collector
