/*
 * Reads the collector's JSON settings into a CollectorSettings, writes a first settings file, and
 * makes and compares tokens. Load starts from the defaults in the struct, overwrites those the
 * file names, and throws through Bad at the first problem, so a caller gets complete settings or
 * none. WriteDefault produces a file that Load accepts, with tokens from RandomToken. SameToken is
 * what the server uses to check the tokens loaded here.
 */
#include "CollectorSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace collector {
namespace {
using nlohmann::json;

// Marked noreturn so that callers can go on after a failed check without a return of their own.
// The message follows the file name, as in "collector.json: is not a JSON object".
[[noreturn]] void Bad(const std::filesystem::path& file, const std::string& message)
{
    throw std::runtime_error(file.string() + ": " + message);
}

// With the settings in /etc/collector/settings.json, "events.sqlite" becomes
// /etc/collector/events.sqlite, whatever directory the program was started from; an absolute path
// is kept.
std::filesystem::path Resolve(const std::filesystem::path& file, const std::string& path)
{
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : file.parent_path() / p;
}
}  // namespace

std::string RandomToken()
{
    std::random_device device;
    static const char digits[] = "0123456789abcdef";
    std::string token;
    // Each word supplies 32 bits, written as eight digits from the lowest four bits up: 0x1234abcd
    // gives "dcba4321". Four words make 32 digits, well over the 16 characters Load demands.
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = device();
        for (int j = 0; j < 8; ++j, word >>= 4) token += digits[word & 15];
    }
    return token;
}

bool SameToken(const std::string& given, const std::string& expected)
{
    // Without this an empty expected token would match an empty given one, which is what a request
    // without a header yields, and the modulo below would divide by zero.
    if (expected.empty()) return false;
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    // Differences are gathered without an early exit, so the time depends on the given token's
    // length and not on its contents. The modulo keeps the index in range when the given token is
    // longer: for "abcd" against "abc" the last comparison wraps to 'a', and the length flag has
    // already decided the result.
    for (std::size_t i = 0; i < given.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
    }
    return difference == 0;
}

CollectorSettings CollectorSettings::Load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) Bad(file, "cannot be read");
    // The false makes a syntax error come back as a discarded value instead of an exception, so
    // that Bad can name the file.
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) Bad(file, "is not a JSON object");

    CollectorSettings settings;
    // An absent key leaves `out` at its default. The contains test must come first, because
    // `object` is const and reading a missing key from a const json is undefined.
    const auto text = [&](const json& object, const char* key, std::string& out, const std::string& where) {
        if (!object.contains(key)) return;
        if (!object[key].is_string()) Bad(file, where + "\"" + key + "\" must be a text");
        out = object[key].get<std::string>();
    };
    // Both bounds are allowed values. An absent key gives nullopt, which leaves the default in
    // place; a present one of the wrong type or range throws.
    const auto number = [&](const json& object, const char* key, double low, double high) -> std::optional<double> {
        if (!object.contains(key)) return std::nullopt;
        const json& value = object[key];
        if (!value.is_number() || value.get<double>() < low || value.get<double>() > high) {
            Bad(file, "\"" + std::string(key) + "\" must be a number from " + std::to_string(low) + " to " +
                          std::to_string(high));
        }
        return value.get<double>();
    };
    // A misspelt name such as "rate_limits" is refused instead of silently leaving the default in
    // force. A new top-level setting has to be added to this list, or files that use it will not
    // load.
    for (const auto& [key, value] : document.items()) {
        static const char* known[] = {"listen", "port", "store", "ingest_tokens", "dashboard_token", "max_batch_bytes",
                                      "max_batch_records", "rate_limit", "custom_events", "balance_report"};
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            Bad(file, "unknown setting \"" + key + "\"");
        }
    }
    text(document, "listen", settings.listen, "");
    if (auto port = number(document, "port", 0, 65535)) settings.port = static_cast<int>(*port);
    // The upper bound, 64 << 20, is 67108864 bytes, or 64 MiB.
    if (auto bytes = number(document, "max_batch_bytes", 1024, 64 << 20)) settings.maxBatchBytes = static_cast<std::size_t>(*bytes);
    if (auto records = number(document, "max_batch_records", 1, 100000)) settings.maxBatchRecords = static_cast<std::size_t>(*records);
    text(document, "dashboard_token", settings.dashboardToken, "");
    // Also catches a missing token, since its default is empty.
    if (settings.dashboardToken.size() < 16) Bad(file, "\"dashboard_token\" must be set, at least 16 characters");

    // An empty map is refused too: with no build listed, HandleBatch would turn every batch away.
    if (!document.contains("ingest_tokens") || !document["ingest_tokens"].is_object() ||
        document["ingest_tokens"].empty()) {
        Bad(file, "\"ingest_tokens\" must map each game build to its token");
    }
    for (const auto& [build, token] : document["ingest_tokens"].items()) {
        if (!token.is_string() || token.get<std::string>().size() < 16) {
            Bad(file, "the ingest token of build \"" + build + "\" must be a text of at least 16 characters");
        }
        // HandleBatch looks the build up by exact text, so the key must equal the "build" that the
        // game sends.
        settings.ingestTokens[build] = token.get<std::string>();
    }

    if (document.contains("rate_limit")) {
        const json& limit = document["rate_limit"];
        if (!limit.is_object()) Bad(file, "\"rate_limit\" must be an object");
        // The lowest rate, 0.001, is one batch in 1000 seconds; zero is not accepted.
        if (auto rate = number(limit, "batches_per_second", 0.001, 1e6)) settings.batchesPerSecond = *rate;
        if (auto burst = number(limit, "burst", 1, 1e6)) settings.burst = *burst;
    }
    if (document.contains("custom_events")) {
        const json& names = document["custom_events"];
        if (!names.is_array()) Bad(file, "\"custom_events\" must be a list of event names");
        for (const json& name : names) {
            if (!name.is_string()) Bad(file, "\"custom_events\" must be a list of event names");
            settings.customEvents.push_back(name.get<std::string>());
        }
    }
    std::string balance;
    text(document, "balance_report", balance, "");
    // An empty path has to stay empty, since ReadBalanceRuns takes that as no report; Resolve
    // would turn it into the settings file's directory.
    if (!balance.empty()) settings.balanceReport = Resolve(file, balance);

    // Without a "store" the empty object leaves every default, which means a SQLite store in
    // events.sqlite beside the settings file.
    const json store = document.value("store", json::object());
    if (!store.is_object()) Bad(file, "\"store\" must be an object");
    text(store, "kind", settings.store.kind, "store ");
    if (settings.store.kind == "sqlite") {
        std::string path = "events.sqlite";
        text(store, "path", path, "store ");
        settings.store.path = Resolve(file, path);
        std::string synchronous = "full";
        text(store, "synchronous", synchronous, "store ");
        if (synchronous != "full" && synchronous != "normal") Bad(file, "store \"synchronous\" must be \"full\" or \"normal\"");
        settings.store.syncEachBatch = synchronous == "full";
    } else if (settings.store.kind == "clickhouse") {
        if (!store.contains("shards") || !store["shards"].is_array() || store["shards"].empty()) {
            Bad(file, "store \"shards\" must list the HTTP address of each ClickHouse shard");
        }
        for (const json& shard : store["shards"]) {
            // rfind with position 0 tests only the start of the text, so it works as a "starts
            // with"; an https address is refused.
            if (!shard.is_string() || shard.get<std::string>().rfind("http://", 0) != 0) {
                Bad(file, "store \"shards\" must list addresses of the form http://host:port");
            }
            settings.store.shards.push_back(shard.get<std::string>());
        }
        text(store, "cluster", settings.store.cluster, "store ");
        // The cluster is the one name without a default, so leaving it out ends here.
        if (settings.store.cluster.empty()) Bad(file, "store \"cluster\" must name the ClickHouse cluster");
        text(store, "database", settings.store.database, "store ");
        text(store, "user", settings.store.user, "store ");
        text(store, "password", settings.store.password, "store ");
        for (const std::string* name : {&settings.store.cluster, &settings.store.database}) {
            for (char c : *name) {
                // The cast is needed because isalnum is undefined for negative values, which bytes
                // outside ASCII can be where char is signed. A name such as "my-cluster" fails on
                // its hyphen.
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
                    Bad(file, "store \"cluster\" and \"database\" may hold only letters, digits and _");
                }
            }
        }
    } else {
        Bad(file, "store \"kind\" must be \"sqlite\" or \"clickhouse\"");
    }
    return settings;
}

void CollectorSettings::WriteDefault(const std::filesystem::path& file, const std::string& build)
{
    // A bare file name has no parent, so there is no directory to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    json document = {
        {"listen", "127.0.0.1"},
        {"port", 8088},
        {"store", {{"kind", "sqlite"}, {"path", "events.sqlite"}}},
        {"ingest_tokens", {{build, RandomToken()}}},
        {"dashboard_token", RandomToken()},
        {"max_batch_bytes", 1 << 20},
        {"max_batch_records", 1000},
        {"rate_limit", {{"batches_per_second", 20}, {"burst", 60}}},
        {"custom_events", json::array()},
    };
    // Written under another name and renamed at the end, so that a reader finds either no new file
    // or the whole one. Being in the same directory keeps the rename within one file system.
    const std::filesystem::path temporary = file.string() + ".new";
    // Made readable by its owner only before a token is written into it.
    const int descriptor = ::open(temporary.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    if (descriptor < 0) throw std::runtime_error("cannot write " + temporary.string());
    ::close(descriptor);
    {
        // Reopening does not change the file's mode. The enclosing block closes the stream, and so
        // writes out its buffer, before the rename.
        std::ofstream out(temporary);
        out << document.dump(2) << '\n';
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace collector
