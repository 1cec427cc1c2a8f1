/*
 * Turns the text of an upload into an IngestBatch, or throws a Refusal at the first thing found
 * wrong, so a caller gets a whole checked batch or none. ParseBatch chains ReadBatchDocument,
 * which does the JSON parsing, and CheckBatch, which checks the header fields and then walks the
 * records. The helpers take a `where` phrase that names the faulty part in the message. A record
 * passes its shape check before the event catalogue sees it.
 */
#include "BatchParser.h"

#include "Refusal.h"
#include "UtcTime.h"

#include <set>

namespace collector {
namespace {
using nlohmann::json;

[[noreturn]] void Malformed(const std::string& message) { throw Refusal(400, "malformed batch: " + message); }

// The reference points into `object`, so it is good only while that document lives.
const json& Field(const json& object, const char* name, const std::string& where)
{
    const auto it = object.find(name);
    if (it == object.end()) Malformed(where + " has no \"" + name + "\"");
    return *it;
}

std::string StringField(const json& object, const char* name, const std::string& where)
{
    const json& value = Field(object, name, where);
    if (!value.is_string()) Malformed(where + "'s \"" + name + "\" is not a string");
    return value.get<std::string>();
}

// An extra field refuses the batch instead of being ignored, so a misspelt name is reported to the
// sender.
void OnlyFields(const json& object, std::initializer_list<const char*> allowed, const std::string& where)
{
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* name : allowed) known = known || key == name;
        if (!known) Malformed(where + " has an unknown field \"" + key + "\"");
    }
}

// Uppercase A-F is refused, which leaves one spelling for each install id; ids are later compared
// as plain text.
bool IsHexId(const std::string& text)
{
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A map of parameters whose values all have one kind.
void CheckParameters(const json& record, const char* group, bool (*isKind)(const json&), const char* kind,
                     const std::string& where)
{
    // The group must be present even without parameters: an empty object passes, a missing one is
    // refused.
    const json& map = Field(record, group, where);
    if (!map.is_object()) Malformed(where + "'s \"" + group + "\" is not an object");
    for (const auto& [key, value] : map.items()) {
        if (!isKind(value)) Malformed(where + "'s " + group + " \"" + key + "\" is not " + kind);
    }
}

void CheckRecord(const json& record, const std::string& where)
{
    if (!record.is_object()) Malformed(where + " is not an object");
    // The "user" key alone picks the kind of record, so one holding both "user" and "event" is
    // refused for its unknown field "event".
    if (record.contains("user")) {
        OnlyFields(record, {"user", "value"}, where);
        if (!record["user"].is_string()) Malformed(where + "'s \"user\" is not a string");
        const json& value = Field(record, "value", where);
        if (!(value.is_number() || value.is_boolean() || value.is_string() || value.is_null())) {
            Malformed(where + "'s \"value\" is not a number, a flag or a text");
        }
        return;
    }
    OnlyFields(record, {"event", "ints", "floats", "bools", "strings"}, where);
    StringField(record, "event", where);
    // The JSON spelling decides the kind: 2 is an integer, while 2.0 parses as a float and is
    // refused here.
    CheckParameters(
        record, "ints", [](const json& v) { return v.is_number_integer(); }, "an integer", where);
    // Whole numbers pass as floats too. Null passes because JSON has no NaN or infinity, and
    // nlohmann::json writes null for them.
    CheckParameters(
        record, "floats", [](const json& v) { return v.is_number() || v.is_null(); }, "a number", where);
    CheckParameters(
        record, "bools", [](const json& v) { return v.is_boolean(); }, "a flag", where);
    CheckParameters(
        record, "strings", [](const json& v) { return v.is_string(); }, "a text", where);
}
}  // namespace

// The ranges are ASCII and checked byte by byte, so accented letters are refused.
bool IsValidIdentifier(std::string_view text, std::size_t maxLength)
{
    if (text.empty() || text.size() > maxLength) return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_' || c == ':' || c == '+';
        if (!ok) return false;
    }
    return true;
}

json ReadBatchDocument(std::string_view body)
{
    // The false argument turns off parse exceptions: bad text yields a discarded value, which
    // becomes a 400 Refusal like other malformed input.
    json document = json::parse(body, nullptr, false);
    if (document.is_discarded()) Malformed("the body is not JSON");
    if (!document.is_object()) Malformed("the body is not a JSON object");
    return document;
}

IngestBatch ParseBatch(std::string_view body, const EventCatalogue& catalogue, const BatchLimits& limits,
                       std::int64_t nowUtc)
{
    return CheckBatch(ReadBatchDocument(body), catalogue, limits, nowUtc);
}

IngestBatch CheckBatch(const json& document, const EventCatalogue& catalogue, const BatchLimits& limits,
                       std::int64_t nowUtc)
{
    // ParseBatch has already checked this, but CheckBatch can also be called directly with a
    // document.
    if (!document.is_object()) Malformed("the body is not a JSON object");
    OnlyFields(document, {"batch_id", "install_id", "build", "events"}, "the batch");

    IngestBatch batch;
    batch.batchId = StringField(document, "batch_id", "the batch");
    if (!IsValidIdentifier(batch.batchId, 100)) Malformed("\"batch_id\" must be 1-100 letters, digits or .-_:+");
    batch.installId = StringField(document, "install_id", "the batch");
    if (!IsHexId(batch.installId)) Malformed("\"install_id\" must be 32 lowercase hexadecimal digits");
    batch.build = StringField(document, "build", "the batch");
    if (!IsValidIdentifier(batch.build, 64)) Malformed("\"build\" must be 1-64 letters, digits or .-_:+");

    const json& events = Field(document, "events", "the batch");
    if (!events.is_array() || events.empty()) Malformed("\"events\" is not a list of at least one record");
    // Checked before the loop, so an oversized batch costs no work per record. Exactly maxEvents
    // records still pass.
    if (events.size() > limits.maxEvents) {
        throw Refusal(413, "batch too large: " + std::to_string(events.size()) + " records, at most " +
                               std::to_string(limits.maxEvents));
    }

    // Finds repeats within this batch only; gaps and descending numbers are accepted.
    std::set<std::int64_t> seen;
    batch.events.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Positions in messages count from 0, so the first record is "record 0".
        const std::string where = "record " + std::to_string(i);
        const json& entry = events[i];
        if (!entry.is_object()) Malformed(where + " is not an object");
        OnlyFields(entry, {"seq", "time", "record"}, where);
        IngestEvent event;
        const json& seq = Field(entry, "seq", where);
        if (!seq.is_number_integer() || seq.get<std::int64_t>() < 1) Malformed(where + "'s \"seq\" is not a whole number from 1");
        event.seq = seq.get<std::int64_t>();
        if (!seen.insert(event.seq).second) Malformed(where + " repeats \"seq\" " + std::to_string(event.seq));
        const std::optional<std::int64_t> time = ParseUtc(StringField(entry, "time", where));
        if (!time) Malformed(where + "'s \"time\" is not YYYY-MM-DDTHH:MM:SSZ");
        if (*time > nowUtc + limits.maxClockAheadSeconds) Malformed(where + "'s \"time\" lies in the future");
        event.time = *time;
        // Days since 1970-01-01, rounded down. Plain division rounds towards zero and would put
        // the second before 1970 in day 0; with the shift, -1 gives -86400 / 86400 = -1.
        event.day = static_cast<int>(*time >= 0 ? *time / 86400 : (*time - 86399) / 86400);
        const json& record = Field(entry, "record", where);
        // This must come before Describe, which then gets a record whose fields have the expected
        // kinds.
        CheckRecord(record, where + "'s record");
        catalogue.Describe(record, event);
        // The record is written anew from the parsed JSON, so spacing and key order may differ
        // from the text received.
        event.record = record.dump();
        batch.events.push_back(std::move(event));
    }
    return batch;
}

}  // namespace collector
