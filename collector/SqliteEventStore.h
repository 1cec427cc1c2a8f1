#pragma once
// SqliteEventStore: the collector's store on one machine, a single SQLite file made on
// first use. Its schema carries a version (PRAGMA user_version) and is brought up to the
// newest one step by step when the file is opened; a file newer than this program is
// refused. Beside the records it keeps two roll-ups, written in the same transaction as
// each batch, so the dashboard reads a few thousand rows however many records there are:
// counts per day, event, level and detail, and the days each install was seen.

#include "EventStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <mutex>

namespace collector {

class SqliteEventStore : public EventStore {
public:
    // Opens (creating) the file and migrates it; throws StoreError naming the file. With
    // `syncEachBatch` every stored batch is on the disk before it is acknowledged (it
    // outlives a power cut); without, it outlives a crash of the collector but not of the
    // machine, and the collector takes many more batches a second.
    explicit SqliteEventStore(const std::filesystem::path& file, bool syncEachBatch = true);
    ~SqliteEventStore() override;

    Outcome Ingest(const IngestBatch& batch) override;
    StoreSummary Summary() override;
    std::vector<std::pair<std::int64_t, std::string>> InstallRecords(const std::string& installId) override;
    int SchemaVersion() override;

    static int LatestSchemaVersion();
    // Opens `file` and brings it only up to `version` (for tests of the migrations).
    static void CreateAtVersion(const std::filesystem::path& file, int version);

private:
    void Exec(const char* sql);
    void Migrate(int targetVersion);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    std::mutex _mutex;
};

}  // namespace collector
