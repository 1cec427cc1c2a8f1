#pragma once
// HttpRequest: one HTTP POST that runs beside the frames without holding them up. On the
// desktop it goes through libcurl's multi interface, which Poll() advances without
// waiting; in a browser it is a fetch() with keepalive (so it outlives a closed tab) whose
// answer Poll() picks up. Only a finished request has a status: the HTTP status, or 0 when
// no answer came (no connection, a timeout), with Error() telling why.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest {
public:
    // Starts POSTing `body` to `url` with `headers` ("Name: value"), giving up after
    // `timeoutSeconds`.
    HttpRequest(const std::string& url, const std::vector<std::string>& headers, std::string body,
                double timeoutSeconds);
    // Abandons the request if it has not finished.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Advances the request without blocking; true once it has finished.
    bool Poll();
    // Polls until the request finishes or `seconds` have passed; true when it finished.
    bool Wait(double seconds);

    int Status() const { return _status; }
    const std::string& ResponseBody() const { return _response; }
    // The value of a response header (case-insensitive name), or empty.
    std::string ResponseHeader(const std::string& name) const;
    const std::string& Error() const { return _error; }

private:
    struct Transfer;
    std::unique_ptr<Transfer> _transfer;
    bool _finished = false;
    int _status = 0;
    std::string _response;
    std::vector<std::string> _responseHeaders;
    std::string _error;
};

}  // namespace engine
