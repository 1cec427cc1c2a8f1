#pragma once
// EventCatalogue: the records the collector accepts — the game's analytics events and
// user-data keys, and the custom event names the settings add — and the facts it takes
// out of each for the dashboard.

#include "IngestBatch.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace collector {

class EventCatalogue {
public:
    explicit EventCatalogue(std::vector<std::string> customEvents = {});

    bool IsKnownEvent(const std::string& name) const;
    bool IsKnownUserKey(const std::string& key) const;

    // Fills `event`'s name, level, detail and value from a checked record; throws Refusal
    // (422) for an unknown event or user-data key, or a level event without its level.
    void Describe(const nlohmann::json& record, IngestEvent& event) const;

    // The band a session of `seconds` falls in, as the dashboard shows it.
    static std::string SessionLengthBand(double seconds);
    static const std::vector<std::string>& SessionLengthBands();

private:
    std::set<std::string> _events;
    std::set<std::string> _userKeys;
};

}  // namespace collector
