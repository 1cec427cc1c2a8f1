#pragma once
// IngestBatch: one batch of analytics records as the collector keeps it, after it has
// been checked. Each record keeps its text as the game wrote it, beside the few facts
// the dashboard groups by (the level, a detail such as a fail cause or a placement, a
// value such as a duration or a price).

#include <cstdint>
#include <string>
#include <vector>

namespace collector {

struct IngestEvent {
    std::int64_t seq = 0;   // the install's own running number of the record, from 1
    std::int64_t time = 0;  // UTC, seconds since 1970 (the game's clock)
    int day = 0;            // days since 1970 of `time`
    bool isUserData = false;
    std::string name;       // event name, or the user-data key
    int level = 0;          // "CurrentLevel" of level events, else 0
    std::string detail;     // fail cause, placement, purchase currency, session length band
    double value = 0;       // duration, price of a purchase made, session length, user value
    std::string record;     // the record as compact JSON
};

struct IngestBatch {
    std::string batchId;
    std::string installId;
    std::string build;
    std::vector<IngestEvent> events;
};

}  // namespace collector
