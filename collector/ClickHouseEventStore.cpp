/*
 * Keeps events in a ClickHouse cluster through its HTTP interface. The constructor brings each
 * configured shard to the current schema; later statements go through RunAnywhere, which rotates
 * over the shards and moves on when one fails. Reads and writes of events use the Distributed
 * table `events`, which spreads rows over the `events_local` tables by install id, so one shard
 * can answer for the whole cluster. Rows turns an answer into JSON arrays read by column position.
 * A shard that does not answer or refuses a statement surfaces as a StoreError.
 */
#include "ClickHouseEventStore.h"

#include "Refusal.h"
#include "UtcTime.h"

#include <httplib.h>

namespace collector {
namespace {
using nlohmann::json;

// Each step takes the schema from version i to i + 1; every statement may run twice.
std::vector<std::vector<std::string>> Migrations(const StoreSettings& s)
{
    // One inner list is one version step. `events` copies its columns from `events_local`, so the
    // local table must be created first. Hashing install_id keeps all rows of an install on one
    // shard.
    const std::string db = s.database;
    return {{
        "CREATE TABLE IF NOT EXISTS " + db + ".events_local (day Date, time UInt32, received UInt32,"
        " install_id String, seq UInt64, batch_id String, build String, user_data UInt8, name String,"
        " level Int32, detail String, value Float64, record String)"
        " ENGINE = MergeTree() PARTITION BY day ORDER BY (install_id, seq)",
        "CREATE TABLE IF NOT EXISTS " + db + ".events AS " + db + ".events_local"
        " ENGINE = Distributed(" + s.cluster + ", " + db + ", events_local, cityHash64(install_id))",
    }};
}

// ClickHouse can write 64-bit integers in JSON as quoted text, to spare readers that hold numbers
// as doubles, so both forms are accepted.
std::int64_t Number(const json& value)
{
    if (value.is_string()) return std::stoll(value.get<std::string>());
    return value.get<std::int64_t>();
}

double Real(const json& value)
{
    if (value.is_string()) return std::stod(value.get<std::string>());
    return value.get<double>();
}

// Turns a date such as "1970-01-02" into a day number by reading its midnight: 86400 / 86400 = 1.
// It expects the text that toString(day) gives.
int Day(const json& value) { return static_cast<int>(*ParseUtc(value.get<std::string>() + "T00:00:00Z") / 86400); }

// "http://host:port" -> (host, port)
std::pair<std::string, int> Address(const std::string& url)
{
    const std::string rest = url.substr(7);
    const std::size_t colon = rest.rfind(':');
    std::string host = colon == std::string::npos ? rest : rest.substr(0, colon);
    // Without a port, 8123 is used, ClickHouse's usual HTTP port. std::stoi stops at the first
    // non-digit, so "8123/" also gives 8123.
    int port = colon == std::string::npos ? 8123 : std::stoi(rest.substr(colon + 1));
    if (!host.empty() && host.back() == '/') host.pop_back();
    return {host, port};
}
}  // namespace

// Must equal the number of steps in Migrations, so it goes up with each step added there.
int ClickHouseEventStore::LatestSchemaVersion() { return 1; }

// Makes a string literal for use inside a statement. Backslashes are escaped as well as quotes,
// since ClickHouse treats a backslash as an escape: it's becomes 'it\'s'.
std::string QuoteClickHouse(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// One shard that cannot be migrated makes the constructor throw, so a store object exists only
// once all its shards have the schema.
ClickHouseEventStore::ClickHouseEventStore(StoreSettings settings) : _settings(std::move(settings))
{
    for (const std::string& shard : _settings.shards) Migrate(shard);
}

// Sends one statement to one shard and returns the raw answer. extraParameters is appended to the
// query string as it is, so it must begin with "&".
std::string ClickHouseEventStore::Run(const std::string& shard, const std::string& sql, const std::string& data,
                                      const std::string& extraParameters)
{
    const auto [host, port] = Address(shard);
    httplib::Client client(host, port);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(30, 0);
    client.set_write_timeout(30, 0);
    client.set_basic_auth(_settings.user.c_str(), _settings.password.c_str());
    // ClickHouse reads the rows of an INSERT from the text after the statement, here from the next
    // line on.
    const std::string body = data.empty() ? sql : sql + "\n" + data;
    const std::string path = "/?database=" + _settings.database + extraParameters;
    auto result = client.Post(path.c_str(), body, "text/plain");
    if (!result) throw StoreError("ClickHouse at " + shard + " did not answer (" + httplib::to_string(result.error()) + ")");
    if (result->status != 200) {
        throw StoreError("ClickHouse at " + shard + " refused a statement: " + result->body.substr(0, 400));
    }
    return result->body;
}

std::string ClickHouseEventStore::RunAnywhere(const std::string& sql, const std::string& data,
                                              const std::string& extraParameters)
{
    const std::size_t count = _settings.shards.size();
    // Each call starts one shard further on to spread the load. With three shards and a start at
    // 2, the order tried is 2, 0, 1.
    const std::size_t first = _next++ % count;
    std::string failure;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            return Run(_settings.shards[(first + i) % count], sql, data, extraParameters);
        } catch (const StoreError& error) {
            // Kept in case the remaining shards fail too; the error finally thrown carries the
            // last shard's message.
            failure = error.what();
        }
    }
    throw StoreError(failure);
}

// Adds the FORMAT clause itself, so `sql` must not have one. Each row comes back as an array in
// the order of the SELECT list.
json ClickHouseEventStore::Rows(const std::string& sql)
{
    const json answer = json::parse(RunAnywhere(sql + " FORMAT JSONCompact"), nullptr, false);
    if (answer.is_discarded() || !answer.contains("data")) throw StoreError("ClickHouse answered something not JSON");
    return answer["data"];
}

void ClickHouseEventStore::Migrate(const std::string& shard)
{
    // The database is made through the default one, since it may not exist yet.
    const auto [host, port] = Address(shard);
    httplib::Client client(host, port);
    client.set_connection_timeout(5, 0);
    client.set_basic_auth(_settings.user.c_str(), _settings.password.c_str());
    auto made = client.Post("/", "CREATE DATABASE IF NOT EXISTS " + _settings.database, "text/plain");
    if (!made || made->status != 200) {
        throw StoreError("ClickHouse at " + shard + " cannot be reached or refused to make the database" +
                         (made ? ": " + made->body.substr(0, 300) : std::string()));
    }
    Run(shard, "CREATE TABLE IF NOT EXISTS " + _settings.database +
                   ".schema_versions (version UInt32, applied DateTime) ENGINE = TinyLog");
    // For an empty table max(version) is 0 rather than null, so a new shard starts from step 0.
    const std::string answer = Run(shard, "SELECT max(version) FROM " + _settings.database + ".schema_versions");
    const int version = answer.empty() ? 0 : std::stoi(answer);
    const auto steps = Migrations(_settings);
    // A newer collector has already changed this shard, and this one does not know that layout, so
    // it stops before writing.
    if (version > static_cast<int>(steps.size())) {
        throw StoreError("ClickHouse at " + shard + " has schema version " + std::to_string(version) +
                         ", newer than this collector's " + std::to_string(steps.size()) + "; use a newer collector");
    }
    // A shard at version v has had steps 0 to v - 1, so the next index is v itself.
    for (int step = version; step < static_cast<int>(steps.size()); ++step) {
        for (const std::string& statement : steps[step]) Run(shard, statement);
        // The version is recorded after the step's statements. If one fails, the version stays as
        // it was and the next start repeats the whole step, which is why the statements must bear
        // running twice.
        Run(shard, "INSERT INTO " + _settings.database + ".schema_versions VALUES (" + std::to_string(step + 1) +
                       ", now())");
    }
}

// Asks a single shard, since schema_versions is a separate table on each one.
int ClickHouseEventStore::SchemaVersion()
{
    const json rows = Rows("SELECT max(version) FROM " + _settings.database + ".schema_versions");
    return rows.empty() ? 0 : static_cast<int>(Number(rows[0][0]));
}

EventStore::Outcome ClickHouseEventStore::Ingest(const IngestBatch& batch)
{
    const std::string db = _settings.database;
    // A batch is known by install and batch id together, so two installs may use the same batch
    // id. Looking in `events` finds it whichever shard took the earlier insert.
    const json seen = Rows("SELECT count() FROM " + db + ".events WHERE install_id = " + QuoteClickHouse(batch.installId) +
                           " AND batch_id = " + QuoteClickHouse(batch.batchId));
    if (!seen.empty() && Number(seen[0][0]) > 0) return Outcome::Duplicate;

    const std::int64_t received = NowUtc();
    std::string rows;
    for (const IngestEvent& event : batch.events) {
        // The keys must match the column names of the table. The record goes in as a string
        // holding JSON, not as a nested object.
        rows += json{{"day", DayText(event.day)},
                     {"time", event.time},
                     {"received", received},
                     {"install_id", batch.installId},
                     {"seq", event.seq},
                     {"batch_id", batch.batchId},
                     {"build", batch.build},
                     {"user_data", event.isUserData ? 1 : 0},
                     {"name", event.name},
                     {"level", event.level},
                     {"detail", event.detail},
                     {"value", event.value},
                     {"record", event.record}}
                    .dump();
        // JSONEachRow takes one object per line; dump() without an indent escapes line breaks
        // inside strings, so a row cannot split.
        rows += '\n';
    }
    // The parameter makes the server write to the target shards before it answers. By default a
    // Distributed table may queue rows and send them later, so Stored could be returned before the
    // duplicate check can see them.
    RunAnywhere("INSERT INTO " + db + ".events FORMAT JSONEachRow", rows, "&insert_distributed_sync=1");
    return Outcome::Stored;
}

StoreSummary ClickHouseEventStore::Summary()
{
    const std::string events = _settings.database + ".events";
    StoreSummary summary;
    // User data records are left out of these counts, but the queries below include them: they
    // also show that an install was active.
    for (const json& row : Rows("SELECT toString(day), name, level, detail, count(), sum(value) FROM " + events +
                                " WHERE user_data = 0 GROUP BY day, name, level, detail")) {
        summary.counts.push_back({Day(row[0]), row[1].get<std::string>(), static_cast<int>(Number(row[2])),
                                  row[3].get<std::string>(), Number(row[4]), Real(row[5])});
    }
    // The inner query finds each install's first day d0 and its set of active days; the outer one
    // groups by d0. An install seen on days 10, 11 and 17 counts in cohort 10 as returning after
    // both one day and seven.
    for (const json& row : Rows("SELECT toString(d0), count(), countIf(has(days, d0 + 1)), countIf(has(days, d0 + 7))"
                                " FROM (SELECT install_id, min(day) AS d0, groupUniqArray(day) AS days FROM " +
                                events + " GROUP BY install_id) GROUP BY d0 ORDER BY d0")) {
        summary.cohorts.push_back({Day(row[0]), Number(row[1]), Number(row[2]), Number(row[3])});
    }
    // An install counts once per day however many records it sent, so these numbers cannot be
    // added up to get total installs.
    for (const json& row : Rows("SELECT toString(day), uniqExact(install_id) FROM " + events + " GROUP BY day ORDER BY day")) {
        summary.active.push_back({Day(row[0]), Number(row[1])});
    }
    const json totals = Rows("SELECT count(), uniqExact(install_id) FROM " + events);
    if (!totals.empty()) {
        summary.records = Number(totals[0][0]);
        summary.installs = Number(totals[0][1]);
    }
    return summary;
}

// Returns the stored JSON text of each record with its seq, in ascending order; an unknown install
// gives an empty list.
std::vector<std::pair<std::int64_t, std::string>> ClickHouseEventStore::InstallRecords(const std::string& installId)
{
    std::vector<std::pair<std::int64_t, std::string>> records;
    for (const json& row : Rows("SELECT seq, record FROM " + _settings.database + ".events WHERE install_id = " +
                                QuoteClickHouse(installId) + " ORDER BY seq")) {
        records.emplace_back(Number(row[0]), row[1].get<std::string>());
    }
    return records;
}

}  // namespace collector
