#pragma once
// JsonLinesAnalyticsListener: an inspectable analytics back end. It implements every
// listener contract and appends each event it receives to analytics.jsonl as
//   {"event":"Level_Start","ints":{"Cohort":0,...},"floats":{},"bools":{},"strings":{}}
// (parameters in the order they were added) and each user-data update as
//   {"user":"TotalSessionCount","value":2}
// Place one under every dispatcher whose events should be kept.

#include "engine/core/Json.h"
#include "framework/analytics/EveryEventListener.h"

namespace TeskWorks::Analytics {

class JsonLinesAnalyticsListener : public EveryEventListener {
public:
    // User updates carry no event name or parameter set, so they bypass EventRecord; a reader of
    // the output must check for "user" or "event" first.
    void OnUserDataIntUpdated(const std::string& key, int value) override;
    void OnUserDataFloatUpdated(const std::string& key, float value) override;
    void OnUserDataBoolUpdated(const std::string& key, bool value) override;
    void OnUserDataStringUpdated(const std::string& key, const std::string& value) override;

    // The line written for an event / a user-data update.
    static engine::Json EventRecord(const AnalyticsEventData& eventData);
    static engine::Json UserRecord(const std::string& key, engine::Json value);

protected:
    // A level's end reaches storage at once, as the publisher's record of it does.
    void OnAnyEvent(const AnalyticsEventData& eventData, bool endsLevel) override { Write(eventData, endsLevel); }

private:
    static void Write(const AnalyticsEventData& eventData, bool durable = false);
    static void WriteUser(const std::string& key, engine::Json value);
};

}  // namespace TeskWorks::Analytics
