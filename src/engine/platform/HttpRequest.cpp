/*
 * Sends one HTTP POST without blocking and gathers its status, body and headers as the owner calls
 * Poll. Browser builds hand the request to the page's fetch and collect the result by id; other
 * builds drive a libcurl multi handle, which makes progress only inside Poll, on the calling
 * thread. Both start the request in the constructor and report status 0 with an error text when no
 * answer came. Wait is a loop over Poll, and ResponseHeader searches the header lines collected so
 * far.
 */
#include "engine/platform/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

// The page keeps each request's outcome in Module.fkHttp until it is taken.
EM_JS(int, fk_http_start, (const char* url, const char* headers, const char* body, int timeoutMs), {
    Module.fkHttp = Module.fkHttp || {next : 1, results : {}};
    const id = Module.fkHttp.next++;
    const controller = typeof AbortController === "function" ? new AbortController() : null;
    const timer = controller ? setTimeout(() => controller.abort(), timeoutMs) : 0;
    const headerList = JSON.parse(UTF8ToString(headers));
    const init = {method : "POST", body : UTF8ToString(body), keepalive : true, headers : {}};
    for (const line of headerList) {
        // Only the first colon separates name from value, so "Time: 10:30" gives "Time" and
        // "10:30".
        const colon = line.indexOf(":");
        init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    }
    if (controller) init.signal = controller.signal;
    fetch(UTF8ToString(url), init)
        .then(response => response.text().then(text => {
            Module.fkHttp.results[id] = {status : response.status, body : text,
                                         retryAfter : response.headers.get("Retry-After") || ""};
        }))
        .catch(error => { Module.fkHttp.results[id] = {status : 0, body : "", error : String(error)}; })
        .finally(() => clearTimeout(timer));
    return id;
});
// -1 while the request runs, else its status (0: no answer).
EM_JS(int, fk_http_status, (int id), {
    const result = Module.fkHttp && Module.fkHttp.results[id];
    return result ? result.status : -1;
});
// Takes the answer (body, error and Retry-After as JSON) and forgets the request.
EM_JS(char*, fk_http_take, (int id), {
    const result = Module.fkHttp.results[id];
    delete Module.fkHttp.results[id];
    return stringToNewUTF8(JSON.stringify(result));
});
EM_JS(void, fk_http_forget, (int id), {
    if (Module.fkHttp) Module.fkHttp.results[id] = undefined;
});
#else
#include <curl/curl.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// Holds only the id under which the page stores the outcome; the request's data stays on the
// JavaScript side.
struct HttpRequest::Transfer {
    int id = 0;
};

HttpRequest::HttpRequest(const std::string& url, const std::vector<std::string>& headers, std::string body,
                         double timeoutSeconds)
    : _transfer(std::make_unique<Transfer>())
{
    // Headers cross to the page as one JSON array of strings, because the call takes plain C
    // strings. Quotes and backslashes are escaped so that they cannot end a string early; no
    // headers gives "[]".
    std::string list = "[";
    for (std::size_t i = 0; i < headers.size(); ++i) {
        list += (i ? "," : "") + std::string("\"");
        for (char c : headers[i]) {
            if (c == '"' || c == '\\') list += '\\';
            list += c;
        }
        list += "\"";
    }
    list += "]";
    _transfer->id = fk_http_start(url.c_str(), list.c_str(), body.c_str(), static_cast<int>(timeoutSeconds * 1000));
}

HttpRequest::~HttpRequest()
{
    if (!_finished) fk_http_forget(_transfer->id);
}

bool HttpRequest::Poll()
{
    // Taking the answer removes it from the page, so later calls must stop here instead of asking
    // for it again.
    if (_finished) return true;
    const int status = fk_http_status(_transfer->id);
    // Status 0 is an outcome, a failed or timed-out fetch, so only negative values mean the
    // request is still running.
    if (status < 0) return false;
    char* answer = fk_http_take(_transfer->id);
    const std::string text = answer ? answer : "";
    // The page allocated this string on the C heap, so it is freed here once copied.
    std::free(answer);
    _finished = true;
    _status = status;
    // A tiny reader of the three fields the page wrote.
    auto field = [&text](const std::string& name) {
        // Quotes inside a JSON value are escaped, so this pattern with its bare quotes matches a
        // real key and not similar text within the body.
        const std::string key = "\"" + name + "\":\"";
        const std::size_t at = text.find(key);
        // A missing field reads as empty: a successful answer has no "error" and a failed one no
        // "retryAfter".
        if (at == std::string::npos) return std::string();
        std::string value;
        for (std::size_t i = at + key.size(); i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            value += text[i];
        }
        return value;
    };
    _response = field("body");
    _error = field("error");
    // Stored as a header line like those libcurl delivers, so ResponseHeader works alike on both
    // platforms. It is the only response header the page passes on.
    if (const std::string retry = field("retryAfter"); !retry.empty()) _responseHeaders.push_back("Retry-After: " + retry);
    return true;
}
#else
// Owns everything libcurl refers to by pointer during the transfer: the request body, the header
// list and the error buffer must live as long as the easy handle uses them.
struct HttpRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {
// libcurl may deliver the body in several pieces, without a terminating null, so each is appended
// by length. Returning less than the full size would abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Called once per header line. The line ending is stripped and the blank line closing a header
// block is dropped; status lines are kept with the rest.
std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* target)
{
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) static_cast<std::vector<std::string>*>(target)->push_back(line);
    return size * count;
}

void InitialiseCurlOnce()
{
    // A function-local static runs the global initialisation once, at the first request, even if
    // several threads arrive together.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}
}  // namespace

HttpRequest::HttpRequest(const std::string& url, const std::vector<std::string>& headers, std::string body,
                         double timeoutSeconds)
    : _transfer(std::make_unique<Transfer>())
{
    InitialiseCurlOnce();
    Transfer& t = *_transfer;
    // Moved into the Transfer before its address is given out, since CURLOPT_POSTFIELDS keeps the
    // pointer and does not copy the data.
    t.body = std::move(body);
    t.multi = curl_multi_init();
    t.easy = curl_easy_init();
    for (const std::string& header : headers) t.headers = curl_slist_append(t.headers, header.c_str());
    curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.body.data());
    // The explicit size lets the body contain null bytes, which would otherwise end it early.
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    // Connecting gets at most 10 seconds of the total: a 30-second timeout allows 10000 ms to
    // connect, a 2.5-second one 2500 ms.
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(timeoutSeconds, 10.0) * 1000));
    // Keeps libcurl from using signals for timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, Collect);
    // The callbacks write straight into this object's members, so it must stay at the same address
    // while the transfer runs.
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &_response);
    curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &_responseHeaders);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_multi_add_handle(t.multi, t.easy);
    // Adding the handle sends nothing by itself; this first Poll gets the transfer going.
    Poll();
}

HttpRequest::~HttpRequest()
{
    Transfer& t = *_transfer;
    // The easy handle leaves the multi handle before either is destroyed, and the header list is
    // freed last because the easy handle refers to it. This also cancels a transfer still running.
    curl_multi_remove_handle(t.multi, t.easy);
    curl_easy_cleanup(t.easy);
    curl_multi_cleanup(t.multi);
    curl_slist_free_all(t.headers);
}

bool HttpRequest::Poll()
{
    if (_finished) return true;
    Transfer& t = *_transfer;
    int running = 0;
    curl_multi_perform(t.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(t.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        _finished = true;
        // CURLE_OK means that an HTTP answer arrived, whatever it says: a 404 ends here with
        // status 404 and an empty error.
        if (message->data.result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            _status = static_cast<int>(status);
        } else {
            _status = 0;
            // The buffer's text is more specific but may be empty, in which case the general text
            // for the result code is used.
            _error = t.errorText[0] ? t.errorText : curl_easy_strerror(message->data.result);
        }
    }
    return _finished;
}
#endif

bool HttpRequest::Wait(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Polls before looking at the clock, so even a wait of 0 seconds notices a request that has
    // just finished.
    while (!Poll()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
#ifdef __EMSCRIPTEN__
        return false;  // the answer comes back only once the page's loop runs again
#else
        // Sleeps until there is network activity or 10 ms have passed, which avoids a busy loop;
        // the deadline can therefore be overrun slightly.
        curl_multi_wait(_transfer->multi, nullptr, 0, 10, nullptr);
#endif
    }
    return true;
}

std::string HttpRequest::ResponseHeader(const std::string& name) const
{
    auto lower = [](std::string text) {
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which plain char can give for non-ASCII bytes.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const std::string wanted = lower(name) + ":";
    // Headers of the last response only (a redirect or 100-continue may come first).
    std::string value;
    for (const std::string& line : _responseHeaders) {
        // Names compare without regard to case, and the colon in the pattern keeps "Retry" from
        // matching "Retry-After". A later match overwrites an earlier one.
        if (lower(line.substr(0, wanted.size())) == wanted) {
            value = line.substr(wanted.size());
            // "Retry-After: 120" leaves " 120", trimmed to "120". A value of nothing but spaces
            // becomes empty, since the search then returns npos and everything is erased.
            value.erase(0, value.find_first_not_of(' '));
        }
    }
    return value;
}

}  // namespace engine
