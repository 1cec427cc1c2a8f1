#pragma once
// ClickHouseEventStore: the collector's store for many machines, on a ClickHouse cluster
// reached over its HTTP interface (kept to what release 18.16 offers). Each shard holds
// events_local, a MergeTree table partitioned by day and ordered by install and seq;
// events, a Distributed table over the cluster sharded by install, takes the inserts
// (synchronously, so a stored reply means the shard has it) and answers the queries. The
// collector itself keeps nothing, so any number of them can feed one cluster.
//
// A batch goes in as one insert into one shard (its records share an install), so it is
// kept whole or not at all; a batch whose id that install already has is a duplicate.
// The schema's version is kept in schema_versions on every shard; opening brings each
// shard up to the newest one with statements that may run twice.

#include "CollectorSettings.h"
#include "EventStore.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <string>

namespace collector {

class ClickHouseEventStore : public EventStore {
public:
    // Connects to every shard and migrates it; throws StoreError naming the shard.
    explicit ClickHouseEventStore(StoreSettings settings);

    Outcome Ingest(const IngestBatch& batch) override;
    StoreSummary Summary() override;
    std::vector<std::pair<std::int64_t, std::string>> InstallRecords(const std::string& installId) override;
    int SchemaVersion() override;

    static int LatestSchemaVersion();

private:
    // Runs `sql` on one shard (its body: `data` after the query text); throws StoreError.
    std::string Run(const std::string& shard, const std::string& sql, const std::string& data = {},
                    const std::string& extraParameters = {});
    // Runs `sql` on the shards in turn, from the next one, until one answers.
    std::string RunAnywhere(const std::string& sql, const std::string& data = {}, const std::string& extraParameters = {});
    // The rows of a SELECT (FORMAT JSONCompact).
    nlohmann::json Rows(const std::string& sql);
    void Migrate(const std::string& shard);

    StoreSettings _settings;
    std::atomic<unsigned> _next{0};
};

// `text` as a ClickHouse string literal.
std::string QuoteClickHouse(const std::string& text);

}  // namespace collector
