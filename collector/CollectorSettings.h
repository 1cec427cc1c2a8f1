#pragma once
// CollectorSettings: what a collector is told in its settings file (JSON). Tokens live
// there and only there: none is built into the program, and none is ever written to the
// log. When the file does not exist the collector writes one with fresh random tokens
// (readable by its owner only), so the first start needs nothing set up:
//
//   {"listen": "127.0.0.1", "port": 8088,
//    "store": {"kind": "sqlite", "path": "events.sqlite", "synchronous": "full"},
//    "ingest_tokens": {"0.1.0": "<token of that game build>"},
//    "dashboard_token": "<token of the dashboard>",
//    "max_batch_bytes": 1048576, "max_batch_records": 1000,
//    "rate_limit": {"batches_per_second": 20, "burst": 60},
//    "custom_events": [], "balance_report": "balance.json"}
//
// A ClickHouse store: {"kind": "clickhouse", "shards": ["http://127.0.0.1:8123", ...],
// "cluster": "flingkeep", "database": "flingkeep", "user": "default", "password": ""}.
// Relative paths are taken from the settings file's directory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace collector {

struct StoreSettings {
    std::string kind = "sqlite";
    std::filesystem::path path;  // sqlite
    bool syncEachBatch = true;   // sqlite: "synchronous": "full" (default) or "normal"
    std::vector<std::string> shards;  // clickhouse: the HTTP address of one server per shard
    std::string cluster;
    std::string database = "flingkeep";
    std::string user = "default";
    std::string password;
};

struct CollectorSettings {
    std::string listen = "127.0.0.1";
    int port = 8088;
    StoreSettings store;
    std::map<std::string, std::string> ingestTokens;  // game build -> token
    std::string dashboardToken;
    std::size_t maxBatchBytes = 1 << 20;
    std::size_t maxBatchRecords = 1000;
    double batchesPerSecond = 20;
    double burst = 60;
    std::vector<std::string> customEvents;
    std::filesystem::path balanceReport;

    // Reads the file; throws std::runtime_error naming the file and the field at fault.
    static CollectorSettings Load(const std::filesystem::path& file);
    // Writes a new settings file with random tokens for `build` and the dashboard, and a
    // SQLite store beside it.
    static void WriteDefault(const std::filesystem::path& file, const std::string& build);
};

// A random token of 32 hexadecimal digits from the system's random source.
std::string RandomToken();
// Compares two tokens in a time that does not depend on where they differ.
bool SameToken(const std::string& given, const std::string& expected);

}  // namespace collector
