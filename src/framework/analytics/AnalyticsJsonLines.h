#pragma once
// AnalyticsJsonLines: analytics.jsonl in the data directory — one JSON object a line,
// appended line by line through engine::JsonLinesFile, so a killed run loses at most the
// line it was writing, and the next run cuts such a torn line off (keeping it aside)
// before its first record. Without a data directory nothing is written; the records of
// the runtime are kept in memory either way.

#include "engine/core/Json.h"

#include <filesystem>
#include <vector>

namespace TeskWorks::Analytics {

class AnalyticsJsonLines {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Appends one record (as compact JSON). A durable record is synced to storage before
    // the call returns (with every record before it), as the publisher's records of a
    // level's end are: what the store has committed with it is then never ahead of the log.
    static void Append(const engine::Json& record, bool durable = false);
    // This runtime's records, in order.
    static const std::vector<engine::Json>& Records();
    // How many of them were in the file when it was last synced to storage.
    static std::size_t SyncedCount();
    // The file written (empty without a data directory).
    static std::filesystem::path RecordFile();
};

}  // namespace TeskWorks::Analytics
