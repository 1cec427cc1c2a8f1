#pragma once
// BatchParser: reads the body of POST /v1/batches and checks all of it before anything is
// stored. A batch is
//   {"batch_id": "...", "install_id": "<32 hex digits>", "build": "0.1.0",
//    "events": [{"seq": 1, "time": "2026-01-01T00:00:05Z",
//                "record": {"event": "Level_Start", "ints": {...}, "floats": {...},
//                           "bools": {...}, "strings": {...}}},
//               {"seq": 2, "time": "...", "record": {"user": "TotalSessionCount", "value": 2}}]}
// where each record is a line of the game's analytics.jsonl. Anything else is a Refusal
// naming what is wrong: 400 for malformed text or fields, 422 for an unknown event.

#include "EventCatalogue.h"
#include "IngestBatch.h"

#include <cstdint>
#include <string_view>

namespace collector {

struct BatchLimits {
    std::size_t maxEvents = 1000;
    // Records dated more than this after the collector's clock are refused.
    std::int64_t maxClockAheadSeconds = 86400;
};

// The body as a JSON object; throws Refusal (400) for any other text.
nlohmann::json ReadBatchDocument(std::string_view body);
// The whole batch, checked; throws Refusal.
IngestBatch CheckBatch(const nlohmann::json& document, const EventCatalogue& catalogue, const BatchLimits& limits,
                       std::int64_t nowUtc);
IngestBatch ParseBatch(std::string_view body, const EventCatalogue& catalogue, const BatchLimits& limits,
                       std::int64_t nowUtc);

// True when `text` is 1 to `maxLength` letters, digits or any of . - _ : +
bool IsValidIdentifier(std::string_view text, std::size_t maxLength);

}  // namespace collector
