/*
 * Turns events and user-data updates into JSON records and appends them through
 * AnalyticsJsonLines. EventRecord and UserRecord only build a record, while Write and WriteUser
 * pass it on for output. The four typed update methods differ just in how they convert the value
 * before WriteUser.
 */
#include "framework/analytics/JsonLinesAnalyticsListener.h"

#include "engine/scene/FieldCodec.h"
#include "framework/analytics/AnalyticsJsonLines.h"

namespace TeskWorks::Analytics {

engine::Json JsonLinesAnalyticsListener::EventRecord(const AnalyticsEventData& eventData)
{
    engine::Json ints = engine::Json::object();
    engine::Json floats = engine::Json::object();
    engine::Json bools = engine::Json::object();
    engine::Json strings = engine::Json::object();
    // An event without parameters skips the loops but still yields the four empty objects, so a
    // reader finds the same five keys in each event record.
    if (const AnalyticsParameters* parameters = eventData.parameters.get()) {
        // Each type has its own object, so an int and a string under the same key don't overwrite
        // each other.
        for (const auto& [key, value] : parameters->Ints().GetParams()) ints[key] = value;
        for (const auto& [key, value] : parameters->Floats().GetParams()) floats[key] = engine::WriteFloat(value);
        for (const auto& [key, value] : parameters->Bools().GetParams()) bools[key] = value;
        for (const auto& [key, value] : parameters->Strings().GetParams()) strings[key] = value;
    }
    engine::Json record = engine::Json::object();
    record["event"] = eventData.name;
    record["ints"] = std::move(ints);
    record["floats"] = std::move(floats);
    record["bools"] = std::move(bools);
    record["strings"] = std::move(strings);
    return record;
}

// The durable flag goes straight through to Append; OnAnyEvent sets it for events that end a
// level.
void JsonLinesAnalyticsListener::Write(const AnalyticsEventData& eventData, bool durable)
{
    AnalyticsJsonLines::Append(EventRecord(eventData), durable);
}

engine::Json JsonLinesAnalyticsListener::UserRecord(const std::string& key, engine::Json value)
{
    engine::Json record = engine::Json::object();
    record["user"] = key;
    record["value"] = std::move(value);
    return record;
}

void JsonLinesAnalyticsListener::WriteUser(const std::string& key, engine::Json value)
{
    AnalyticsJsonLines::Append(UserRecord(key, std::move(value)));
}

// The value converts to JSON with its own type, so 2 is written as a number and not as text.
void JsonLinesAnalyticsListener::OnUserDataIntUpdated(const std::string& key, int value)
{
    WriteUser(key, value);
}
void JsonLinesAnalyticsListener::OnUserDataFloatUpdated(const std::string& key, float value)
{
    // Uses the same conversion as the floats of an event, so both kinds of record show a float in
    // the same form.
    WriteUser(key, engine::WriteFloat(value));
}
void JsonLinesAnalyticsListener::OnUserDataBoolUpdated(const std::string& key, bool value)
{
    WriteUser(key, value);
}
void JsonLinesAnalyticsListener::OnUserDataStringUpdated(const std::string& key, const std::string& value)
{
    WriteUser(key, value);
}

}  // namespace TeskWorks::Analytics
