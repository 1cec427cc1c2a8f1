#pragma once
// EventStore: where the collector keeps batches (SQLite on one machine, ClickHouse for
// many), and the counts the dashboard is drawn from. Every store takes a batch whole or
// not at all, and takes a batch id once: the same batch sent again is a duplicate and
// changes nothing.

#include "IngestBatch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace collector {

// Records of one kind on one day: how many, and the sum of their values.
struct CountRow {
    int day = 0;
    std::string name;
    int level = 0;
    std::string detail;
    std::int64_t count = 0;
    double total = 0;
};

// Installs first seen on `day`, and how many of them were seen again a day and a week later.
struct CohortRow {
    int day = 0;
    std::int64_t installs = 0;
    std::int64_t day1 = 0;
    std::int64_t day7 = 0;
};

struct ActiveRow {
    int day = 0;
    std::int64_t installs = 0;
};

struct StoreSummary {
    std::vector<CountRow> counts;  // events only, not user data
    std::vector<CohortRow> cohorts;
    std::vector<ActiveRow> active;
    std::int64_t records = 0;  // events and user-data updates
    std::int64_t installs = 0;
};

class EventStore {
public:
    enum class Outcome { Stored, Duplicate };

    virtual ~EventStore() = default;
    // Keeps the batch (all of it, in one step) unless its id is already kept. Throws
    // StoreError when the storage fails; then nothing of the batch is kept.
    virtual Outcome Ingest(const IngestBatch& batch) = 0;
    virtual StoreSummary Summary() = 0;
    // Every record of one install, by seq: (seq, record text).
    virtual std::vector<std::pair<std::int64_t, std::string>> InstallRecords(const std::string& installId) = 0;
    virtual int SchemaVersion() = 0;
};

}  // namespace collector
