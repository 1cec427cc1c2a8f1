#pragma once
// AnalyticsJsonLines: analytics.jsonl in the data directory — one JSON object a line,
// appended and flushed line by line, so a killed run loses at most the line it was
// writing. The first write of a runtime cuts off a torn last line (one without its line
// end) that such a run left behind, so every line of the file stays whole. Without a
// data directory nothing is written; the records of the runtime are kept in memory
// either way.

#include "engine/core/Json.h"

#include <filesystem>
#include <vector>

namespace TeskWorks::Analytics {

class AnalyticsJsonLines {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Appends one record (as compact JSON) and flushes it.
    static void Append(const engine::Json& record);
    // This runtime's records, in order.
    static const std::vector<engine::Json>& Records();
    // The file written (empty without a data directory).
    static std::filesystem::path RecordFile();
    // Removes a torn last line from `file`: everything after its last line end. True
    // when something was removed.
    static bool CutTornLine(const std::filesystem::path& file);
};

}  // namespace TeskWorks::Analytics
