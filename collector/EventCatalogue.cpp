/*
 * Checks each record's name against two sets of accepted names and pulls out the few facts the
 * dashboard groups by. Describe is the entry: it tells user data from events, refuses unknown
 * names by throwing, then reads parameters through small helpers that look inside the record's
 * typed groups ("ints", "floats", "strings", "bools"). A missing optional parameter becomes an
 * empty string or zero; only the level of a level event is required. The sets are filled in the
 * constructor and only read afterwards.
 */
#include "EventCatalogue.h"

#include "Refusal.h"

namespace collector {
namespace {
// Null when the group is absent or not an object, or lacks the key. The result points into
// `record`, so it holds only while that lives unchanged.
const nlohmann::json* Find(const nlohmann::json& record, const char* group, const char* key)
{
    const auto groupIt = record.find(group);
    if (groupIt == record.end() || !groupIt->is_object()) return nullptr;
    const auto it = groupIt->find(key);
    return it == groupIt->end() ? nullptr : &*it;
}

std::string StringParam(const nlohmann::json& record, const char* key)
{
    const nlohmann::json* value = Find(record, "strings", key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

double NumberParam(const nlohmann::json& record, const char* group, const char* key)
{
    const nlohmann::json* value = Find(record, group, key);
    return value && value->is_number() ? value->get<double>() : 0.0;
}
}  // namespace

EventCatalogue::EventCatalogue(std::vector<std::string> customEvents)
    : _events{"FirstRun", "Level_Start", "Level_Fail", "Level_Compete", "EED", "XED", "IAP", "Session",
              "FSShown", "FSClosed", "RVShown", "RVCompleted"},
      _userKeys{"Cohort", "CurrentMoney", "CurrentLevel", "TotalIAPSpent", "Currency", "TotalInLevelTime",
                "TotalInGameTime", "FSImpression", "RVImpression", "RVCompleted", "TotalSessionCount",
                "UniqueDays"}
{
    // Describe has no branch for a custom name, so such an event keeps the level, detail and value
    // it came in with. Repeating a built-in name changes nothing in the set.
    _events.insert(customEvents.begin(), customEvents.end());
}

bool EventCatalogue::IsKnownEvent(const std::string& name) const { return _events.count(name) != 0; }
bool EventCatalogue::IsKnownUserKey(const std::string& key) const { return _userKeys.count(key) != 0; }

const std::vector<std::string>& EventCatalogue::SessionLengthBands()
{
    // SessionLengthBand picks from this list by position, so the order here and its limits must
    // change together.
    static const std::vector<std::string> bands{"under 1 min", "1-5 min", "5-15 min", "15-30 min", "30 min+"};
    return bands;
}

std::string EventCatalogue::SessionLengthBand(double seconds)
{
    const auto& bands = SessionLengthBands();
    // Upper limits are exclusive: 59.9 seconds is "under 1 min", 60 is already "1-5 min", and 1800
    // is "30 min+".
    if (seconds < 60) return bands[0];
    if (seconds < 300) return bands[1];
    if (seconds < 900) return bands[2];
    if (seconds < 1800) return bands[3];
    return bands[4];
}

void EventCatalogue::Describe(const nlohmann::json& record, IngestEvent& event) const
{
    if (record.contains("user")) {
        event.isUserData = true;
        event.name = record["user"].get<std::string>();
        if (!IsKnownUserKey(event.name)) throw Refusal(422, "unknown user-data key \"" + event.name + "\"");
        // The const operator[] cannot add a missing key, so a user record must already hold
        // "value". Booleans become 1 or 0, and text or null becomes 0.
        const nlohmann::json& value = record["value"];
        event.value = value.is_number() ? value.get<double>() : value.is_boolean() ? (value.get<bool>() ? 1 : 0) : 0;
        return;
    }
    event.name = record["event"].get<std::string>();
    if (!IsKnownEvent(event.name)) throw Refusal(422, "unknown event \"" + event.name + "\"");
    const std::string& name = event.name;
    if (name == "Level_Start" || name == "Level_Fail" || name == "Level_Compete") {
        const nlohmann::json* level = Find(record, "ints", "CurrentLevel");
        if (!level || !level->is_number_integer()) {
            throw Refusal(422, "event \"" + name + "\" has no integer \"CurrentLevel\"");
        }
        event.level = level->get<int>();
        event.value = NumberParam(record, "ints", "Duration");
        if (name == "Level_Fail") event.detail = StringParam(record, "Cause");
    } else if (name == "FSShown" || name == "FSClosed" || name == "RVShown" || name == "RVCompleted") {
        event.detail = StringParam(record, "Placement");
    } else if (name == "IAP") {
        // Without a true "IsPurchased" the event is still accepted, but price and currency are
        // left out, so an abandoned purchase adds nothing to the day's total.
        const nlohmann::json* purchased = Find(record, "bools", "IsPurchased");
        if (purchased && purchased->is_boolean() && purchased->get<bool>()) {
            event.detail = StringParam(record, "Currency");
            event.value = NumberParam(record, "floats", "Price");
        }
    } else if (name == "Session") {
        event.value = NumberParam(record, "ints", "SessionDuration");
        event.detail = SessionLengthBand(event.value);
    }
}

}  // namespace collector
