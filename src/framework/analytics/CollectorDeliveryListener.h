#pragma once
// CollectorDeliveryListener: the listener of every contract that hands each event and
// user-data update to CollectorDelivery, as the same record analytics.jsonl holds. Place
// one under every dispatcher whose events the collector should get, before the
// JsonLinesAnalyticsListener there: a record is queued before it is written to the file,
// so a game killed between the two has it in the queue rather than only in the file.

#include "engine/scene/Component.h"
#include "framework/analytics/IAdsAnalyticsListener.h"
#include "framework/analytics/IGenericAnalyticsListener.h"
#include "framework/analytics/IIAPAnalyticsListener.h"
#include "framework/analytics/ILevelAnalyticsListener.h"
#include "framework/analytics/ISessionAnalyticsListener.h"
#include "framework/analytics/IUserAnalyticsListener.h"

namespace TeskWorks::Analytics {

class CollectorDeliveryListener : public engine::Component,
                                  public IAdsAnalyticsListener,
                                  public IGenericAnalyticsListener,
                                  public IIAPAnalyticsListener,
                                  public ILevelAnalyticsListener,
                                  public ISessionAnalyticsListener,
                                  public IUserAnalyticsListener {
public:
    void OnInterstitialShown(const AnalyticsEventData& eventData) override { Deliver(eventData); }
    void OnInterstitialClosed(const AnalyticsEventData& eventData) override { Deliver(eventData); }
    void OnRvShown(const AnalyticsEventData& eventData) override { Deliver(eventData); }
    void OnRvCompleted(const AnalyticsEventData& eventData) override { Deliver(eventData); }

    void OnCustomEvent(const AnalyticsEventData& eventData) override { Deliver(eventData); }

    void OnIapPurchaseProcessed(const IAPPurchasingInfo&, const AnalyticsEventData& eventData) override
    {
        Deliver(eventData);
    }

    void OnLevelStart(int, const AnalyticsEventData& eventData) override { Deliver(eventData); }
    void OnLevelFailed(int, const AnalyticsEventData& eventData) override { Deliver(eventData); }
    void OnLevelComplete(int, const AnalyticsEventData& eventData) override { Deliver(eventData); }

    void OnFirstRun(const AnalyticsEventData& eventData) override { Deliver(eventData); }
    void OnSessionDataUpdated(const AnalyticsEventData& eventData) override { Deliver(eventData); }
    void OnEntryEventHandler(const AnalyticsEventData& eventData) override { Deliver(eventData); }
    void OnExitEventHandler(const AnalyticsEventData& eventData) override { Deliver(eventData); }

    void OnUserDataIntUpdated(const std::string& key, int value) override;
    void OnUserDataFloatUpdated(const std::string& key, float value) override;
    void OnUserDataBoolUpdated(const std::string& key, bool value) override;
    void OnUserDataStringUpdated(const std::string& key, const std::string& value) override;

private:
    static void Deliver(const AnalyticsEventData& eventData);
};

}  // namespace TeskWorks::Analytics
