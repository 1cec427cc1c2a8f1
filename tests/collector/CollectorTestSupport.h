/*
 * Supplies the collector tests with settings, records and batches that fit together, and with a
 * directory that lives as long as the object holding it. LevelRecord makes one record, Batch wraps
 * records in the envelope the collector takes, and Bearer forms the authorization value. The build
 * named in TestSettings and in Batch must stay the same, because the ingest token is registered
 * for that build.
 */
#pragma once
// A collector on a SQLite store in a scratch directory of the test's own, and batches to
// send it.

#include "CollectorServer.h"
#include "SqliteEventStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace collector::testing {

inline constexpr const char* kIngestToken = "ingest-token-of-build-0.1.0";
inline constexpr const char* kDashboardToken = "dashboard-token-0123456789";
inline constexpr const char* kInstall = "0123456789abcdef0123456789abcdef";

// A directory of the test's own, removed after it.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        // The test info is null when no test is running, hence the fallback name. The process id
        // and a random number keep simultaneous runs of one test apart.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::temp_directory_path() /
                ("fk-collector-" + std::string(test ? test->name() : "test") + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(std::random_device{}()));
        std::filesystem::create_directories(_path);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline CollectorSettings TestSettings(const std::filesystem::path& directory)
{
    CollectorSettings settings;
    // Port 0 lets the system pick a free port, which the server's Bind then returns.
    settings.port = 0;
    settings.store.path = directory / "events.sqlite";
    settings.ingestTokens["0.1.0"] = kIngestToken;
    settings.dashboardToken = kDashboardToken;
    return settings;
}

inline nlohmann::json LevelRecord(const char* name, int level, int duration = 0, const char* cause = nullptr)
{
    nlohmann::json record = {{"event", name},
                             {"ints", {{"Cohort", 0}, {"CurrentMoney", 10}, {"TotalInGameTime", 5}, {"CurrentLevel", level}}},
                             {"floats", nlohmann::json::object()},
                             {"bools", nlohmann::json::object()},
                             {"strings", nlohmann::json::object()}};
    // A start has no duration, so the parameter is left out for it and present, even as 0, for
    // other names.
    if (std::string(name) != "Level_Start") record["ints"]["Duration"] = duration;
    if (cause) record["strings"]["Cause"] = cause;
    return record;
}

// A batch of `records`, numbered from `firstSeq`, all at `time`.
inline nlohmann::json Batch(const std::string& batchId, const std::vector<nlohmann::json>& records, int firstSeq = 1,
                            const std::string& time = "2026-01-01T10:00:00Z", const std::string& install = kInstall)
{
    // Made an array explicitly, so that a batch without records carries an empty list and not
    // null.
    nlohmann::json events = nlohmann::json::array();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // With firstSeq 6, three records get the numbers 6, 7 and 8.
        events.push_back({{"seq", firstSeq + static_cast<int>(i)}, {"time", time}, {"record", records[i]}});
    }
    return {{"batch_id", batchId}, {"install_id", install}, {"build", "0.1.0"}, {"events", events}};
}

inline std::string Bearer(const std::string& token) { return "Bearer " + token; }

}  // namespace collector::testing
