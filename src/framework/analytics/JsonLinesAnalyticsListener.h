#pragma once
// JsonLinesAnalyticsListener: an inspectable analytics back end. It implements every
// listener contract and appends each event it receives to analytics.jsonl as
//   {"event":"Level_Start","ints":{"Cohort":0,...},"floats":{},"bools":{},"strings":{}}
// (parameters in the order they were added) and each user-data update as
//   {"user":"TotalSessionCount","value":2}
// Place one under every dispatcher whose events should be kept.

#include "engine/core/Json.h"
#include "engine/scene/Component.h"
#include "framework/analytics/IAdsAnalyticsListener.h"
#include "framework/analytics/IGenericAnalyticsListener.h"
#include "framework/analytics/IIAPAnalyticsListener.h"
#include "framework/analytics/ILevelAnalyticsListener.h"
#include "framework/analytics/ISessionAnalyticsListener.h"
#include "framework/analytics/IUserAnalyticsListener.h"

namespace TeskWorks::Analytics {

class JsonLinesAnalyticsListener : public engine::Component,
                                   public IAdsAnalyticsListener,
                                   public IGenericAnalyticsListener,
                                   public IIAPAnalyticsListener,
                                   public ILevelAnalyticsListener,
                                   public ISessionAnalyticsListener,
                                   public IUserAnalyticsListener {
public:
    void OnInterstitialShown(const AnalyticsEventData& eventData) override { Write(eventData); }
    void OnInterstitialClosed(const AnalyticsEventData& eventData) override { Write(eventData); }
    void OnRvShown(const AnalyticsEventData& eventData) override { Write(eventData); }
    void OnRvCompleted(const AnalyticsEventData& eventData) override { Write(eventData); }

    void OnCustomEvent(const AnalyticsEventData& eventData) override { Write(eventData); }

    void OnIapPurchaseProcessed(const IAPPurchasingInfo&, const AnalyticsEventData& eventData) override
    {
        Write(eventData);
    }

    void OnLevelStart(int, const AnalyticsEventData& eventData) override { Write(eventData); }
    // A level's end reaches storage at once, as the publisher's record of it does.
    void OnLevelFailed(int, const AnalyticsEventData& eventData) override { Write(eventData, true); }
    void OnLevelComplete(int, const AnalyticsEventData& eventData) override { Write(eventData, true); }

    void OnFirstRun(const AnalyticsEventData& eventData) override { Write(eventData); }
    void OnSessionDataUpdated(const AnalyticsEventData& eventData) override { Write(eventData); }
    void OnEntryEventHandler(const AnalyticsEventData& eventData) override { Write(eventData); }
    void OnExitEventHandler(const AnalyticsEventData& eventData) override { Write(eventData); }

    void OnUserDataIntUpdated(const std::string& key, int value) override;
    void OnUserDataFloatUpdated(const std::string& key, float value) override;
    void OnUserDataBoolUpdated(const std::string& key, bool value) override;
    void OnUserDataStringUpdated(const std::string& key, const std::string& value) override;

    // The line written for an event / a user-data update.
    static engine::Json EventRecord(const AnalyticsEventData& eventData);
    static engine::Json UserRecord(const std::string& key, engine::Json value);

private:
    static void Write(const AnalyticsEventData& eventData, bool durable = false);
    static void WriteUser(const std::string& key, engine::Json value);
};

}  // namespace TeskWorks::Analytics
