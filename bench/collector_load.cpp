// Load on the analytics collector over loopback: many simulated installs send batches,
// each install one at a time and again after a failure (as the game does), for a bounded
// time, to a flingkeep-collector process on SQLite. Prints the records per second held,
// the p50/p99 ingest latency and the records lost (acknowledged but not stored; must be 0).
// Then fills the store to a million records and times the dashboard's figures.
//
//   bench_collector_load [seconds=10] [installs=200] [threads=16] [records-per-batch=50] [full|normal]

#include "DashboardFigures.h"
#include "EventCatalogue.h"
#include "SqliteEventStore.h"
#include "UtcTime.h"

#include <curl/curl.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Measures the collector from outside by running it as a child process on a temporary settings
// file and SQLite store. Worker threads post batches until a deadline, each keeping its own
// counters and latencies and merging the latencies under a mutex as it ends. The collector is then
// stopped, so the rows can be counted straight from the database file and compared with what was
// acknowledged. After that the same store is topped up in process and a second collector is
// started on it for the dashboard requests. Each stage relies on the previous holder of the
// database having finished.
extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;
using nlohmann::json;
// Both ends take the tokens from here: main writes them into the collector's settings and the
// requests send them as bearer tokens. The ingest token is filed under build 0.1.0, the build that
// each batch names.
constexpr const char* kToken = "load-benchmark-ingest-token";
constexpr const char* kDashboard = "load-benchmark-dashboard-token";

// Binding without naming a port lets the operating system pick a free one. The number then goes
// into the settings and into each client's address.
int FreePort()
{
    httplib::Server probe;
    const int port = probe.bind_to_any_port("127.0.0.1");
    probe.stop();
    return port;
}

// Returns the process id only once /healthz has answered 200, so callers can send at once. It
// polls up to 300 times with 20 ms pauses, about 6 s plus the time of the requests. A failed spawn
// and a collector that never becomes healthy both give -1.
pid_t StartCollector(const std::filesystem::path& settings, int port)
{
    // argv points into these two strings, so they have to stay alive until posix_spawn has
    // returned.
    const std::string program = FLINGKEEP_COLLECTOR_PROGRAM, file = settings.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--settings"), const_cast<char*>(file.c_str()),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output is dropped to keep the printed figures readable; its errors go
    // to collector.log beside the settings. O_TRUNC means the second start replaces the first
    // one's log.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (settings.parent_path() / "collector.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) return -1;
    httplib::Client client("127.0.0.1", port);
    for (int i = 0; i < 300; ++i) {
        if (auto answer = client.Get("/healthz"); answer && answer->status == 200) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// Blocks until the process has exited, which also reaps it. main opens the database file itself
// right afterwards, so a signal without the wait would not be enough.
void StopCollector(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

json Record(std::mt19937& random, int level)
{
    const char* names[] = {"Level_Start", "Level_Compete", "Level_Fail", "FSShown", "RVShown"};
    const std::string name = names[random() % 5];
    json ints = {{"Cohort", 0}, {"CurrentMoney", 10}, {"TotalInGameTime", 100}, {"CurrentLevel", level}};
    if (name != "Level_Start") ints["Duration"] = 40;
    return {{"event", name}, {"ints", ints}, {"floats", json::object()}, {"bools", json::object()},
            {"strings", {{"Placement", "LevelEnd"}}}};
}

// Gives n + 1 as 32 zero-padded hex digits: n = 0 ends in 1, n = 199 ends in c8. The buffer of 40
// holds the digits and the terminator.
std::string InstallId(int n)
{
    char text[40];
    std::snprintf(text, sizeof text, "%032x", n + 1);
    return text;
}
}  // namespace

int main(int argc, char** argv)
{
    // Line buffering shows each result as it is printed, even when the output goes to a pipe or a
    // file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const int installs = argc > 2 ? std::atoi(argv[2]) : 200;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 16;
    const int perBatch = argc > 4 ? std::atoi(argv[4]) : 50;
    const std::string synchronous = argc > 5 ? argv[5] : "full";

    const auto directory = std::filesystem::temp_directory_path() / ("fk-collector-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    const int port = FreePort();
    // The rate limits are set high because a refused batch would count as a retry and add its 50
    // ms pause. The store path is relative, and main later opens events.sqlite in the directory of
    // the settings file.
    const json settings = {{"port", port},
                           {"ingest_tokens", {{"0.1.0", kToken}}},
                           {"dashboard_token", kDashboard},
                           {"rate_limit", {{"batches_per_second", 1000}, {"burst", 1000}}},
                           {"store", {{"kind", "sqlite"}, {"path", "events.sqlite"}, {"synchronous", synchronous}}}};
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the collector reads it.
    std::ofstream(directory / "settings.json") << settings.dump();
    pid_t collector = StartCollector(directory / "settings.json", port);
    if (collector < 0) {
        std::fprintf(stderr, "the collector did not start\n");
        return 1;
    }

    // acknowledged counts records, batches counts answers with status 200, and retries counts
    // attempts that ended any other way.
    std::atomic<long long> acknowledged{0}, batches{0}, retries{0};
    std::mutex latencyMutex;
    std::vector<double> latencies;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop goes on changing it. The rest is shared by
        // reference and outlives the workers, which are joined below.
        workers.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            // libcurl, as the game sends: one connection kept for the thread's requests.
            CURL* curl = curl_easy_init();
            const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/v1/batches";
            // libcurl keeps a pointer to this list and does not copy it, so it is freed only after
            // the last request.
            curl_slist* headers = curl_slist_append(nullptr, (std::string("Authorization: Bearer ") + kToken).c_str());
            headers = curl_slist_append(headers, "Content-Type: application/json");
            std::string response;
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
            // Keeps libcurl from using signals for timeouts, which is needed when several threads
            // make requests.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            // The unary plus turns the lambda into a plain function pointer, since
            // curl_easy_setopt is variadic and would otherwise be passed the closure object.
            // Returning fewer bytes than were given would abort the transfer.
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* out) {
                static_cast<std::string*>(out)->append(data, size * count);
                return size * count;
            });
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
            // Indexed by install over the whole range, though a thread touches only its own
            // entries. Private copies need no locking.
            std::vector<int> seq(installs, 0), batchNumber(installs, 0);
            std::vector<double> mine;
            // This thread's installs take turns, each sending its next batch.
            for (int round = 0; Clock::now() < end; ++round) {
                // Striding by the thread count gives each install to exactly one thread: with 200
                // installs and 16 threads, thread 3 serves 3, 19, 35 and so on up to 195. An
                // install therefore never has two batches under way.
                for (int install = t; install < installs && Clock::now() < end; install += threads) {
                    json events = json::array();
                    for (int i = 0; i < perBatch; ++i) {
                        // The sequence runs on across an install's batches: with 50 records a
                        // batch, the second one starts at 51.
                        events.push_back({{"seq", ++seq[install]}, {"time", "2026-01-15T12:00:00Z"},
                                          {"record", Record(random, 1 + static_cast<int>(random() % 15))}});
                    }
                    // Built once, outside the retry loop, so each attempt repeats the same batch
                    // id and the same records.
                    const std::string body = json{{"batch_id", InstallId(install) + "-" + std::to_string(++batchNumber[install])},
                                                  {"install_id", InstallId(install)},
                                                  {"build", "0.1.0"},
                                                  {"events", events}}
                                                 .dump();
                    // Sent until acknowledged, as the game retries a batch.
                    for (;;) {
                        // Timing starts afresh for each attempt, so failed attempts enter the
                        // latencies but the pauses between them do not. This loop ignores the
                        // deadline, so a batch already begun is still carried through.
                        const auto started = Clock::now();
                        response.clear();
                        // libcurl reads the body in place, so it must live until the request ends.
                        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
                        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
                        // Stays 0 when the transfer itself fails, which sends the batch down the
                        // retry path.
                        long status = 0;
                        if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
                        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
                        if (status == 200) {
                            // A 200 answer with another status ends the retries and counts as a
                            // batch, but adds no acknowledged records.
                            if (json::parse(response)["status"] == "stored") acknowledged += perBatch;
                            ++batches;
                            break;
                        }
                        ++retries;
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    }
                }
            }
            curl_slist_free_all(headers);
            curl_easy_cleanup(curl);
            std::lock_guard lock(latencyMutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    const auto started = Clock::now();
    for (std::thread& worker : workers) worker.join();
    // Measured up to the last join, so batches finished after the deadline are divided by the time
    // they really took.
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    StopCollector(collector);

    long long stored = 0;
    {
        sqlite3* db = nullptr;
        sqlite3_open((directory / "events.sqlite").c_str(), &db);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM events", -1, &count, nullptr);
        if (sqlite3_step(count) == SQLITE_ROW) stored = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
    std::sort(latencies.begin(), latencies.end());
    // Needs sorted latencies. The index is p times the size, rounded down: 150 samples at p = 0.99
    // give 148.5, so index 148. The clamp keeps p = 1 inside the vector.
    auto percentile = [&](double p) {
        return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(p * latencies.size()))];
    };
    std::printf("collector load on loopback: %d installs on %d threads, %d records a batch, %.1f s, SQLite synchronous %s\n",
                installs, threads, perBatch, elapsed, synchronous.c_str());
    std::printf("  events/s held: %.0f (%lld batches, %lld retries)\n", static_cast<double>(acknowledged) / elapsed,
                static_cast<long long>(batches), static_cast<long long>(retries));
    std::printf("  ingest latency: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", percentile(0.50), percentile(0.99),
                latencies.empty() ? 0.0 : latencies.back());
    const long long lost = acknowledged - stored;
    std::printf("  acknowledged %lld, stored %lld, lost: %lld\n", static_cast<long long>(acknowledged), stored, lost);

    // A million records: the rest go straight into the store, then the dashboard is timed.
    {
        // The first collector has exited, so the file can be opened here. The enclosing block
        // destroys the store before the second collector starts.
        collector::SqliteEventStore store(directory / "events.sqlite", false);
        std::mt19937 random(7);
        const collector::EventCatalogue catalogue;
        const long long target = 1000000;
        // Starting from the rows already stored makes the total come to a million; if the load run
        // passed that, nothing is added.
        long long have = stored;
        for (int n = 0; have < target; ++n) {
            collector::IngestBatch batch;
            // Numbers from 100000 up keep these installs apart from the load run's, as long as
            // that used no more than 100000. A million records at 1000 a batch need at most 1000
            // batches, so each gets its own install.
            batch.installId = InstallId(100000 + n % 5000);
            batch.batchId = batch.installId + "-fill-" + std::to_string(n);
            batch.build = "0.1.0";
            // One day for the whole batch, drawn from the 30 days 20454 to 20483.
            const int day = 20454 + static_cast<int>(random() % 30);
            for (int i = 0; i < 1000 && have < target; ++i, ++have) {
                collector::IngestEvent event;
                // Integer division makes this the pass over the 5000 installs: n below 5000 gives
                // 1 to 1000, and a second pass would go on from 1001.
                event.seq = static_cast<long long>(n / 5000) * 1000 + i + 1;
                event.time = static_cast<std::int64_t>(day) * 86400 + 3600;
                event.day = day;
                const json record = Record(random, 1 + static_cast<int>(random() % 15));
                catalogue.Describe(record, event);
                event.record = record.dump();
                batch.events.push_back(std::move(event));
            }
            store.Ingest(batch);
        }
    }
    // The same settings file leads this collector to the filled store.
    collector = StartCollector(directory / "settings.json", port);
    httplib::Client client("127.0.0.1", port);
    std::vector<double> times;
    long long records = 0;
    for (int i = 0; i < 5; ++i) {
        const auto begin = Clock::now();
        auto answer = client.Get("/v1/dashboard", {{"Authorization", std::string("Bearer ") + kDashboard}});
        // Taken before the answer is parsed, so only the request is timed.
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        if (answer && answer->status == 200) records = json::parse(answer->body)["totals"]["records"];
    }
    StopCollector(collector);
    std::sort(times.begin(), times.end());
    // Index 2 is the median because exactly five times were collected and sorted.
    std::printf("  dashboard figures over %lld records: median %.1f ms, worst %.1f ms\n", records, times[2], times.back());
    std::filesystem::remove_all(directory);
    // The exit status is 0 only when the acknowledged and stored counts are equal; a difference
    // either way gives 1.
    return lost == 0 ? 0 : 1;
}
