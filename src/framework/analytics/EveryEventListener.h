#pragma once
// EveryEventListener: a listener of every analytics contract that hands each event to one
// function, OnAnyEvent, telling whether it ends a level (a failure or a completion). The
// listeners that keep or send every record (the JSON-lines log, the collector's queue)
// derive from it and write only what they do with a record.

#include "engine/scene/Component.h"
#include "framework/analytics/IAdsAnalyticsListener.h"
#include "framework/analytics/IGenericAnalyticsListener.h"
#include "framework/analytics/IIAPAnalyticsListener.h"
#include "framework/analytics/ILevelAnalyticsListener.h"
#include "framework/analytics/ISessionAnalyticsListener.h"
#include "framework/analytics/IUserAnalyticsListener.h"

namespace TeskWorks::Analytics {

class EveryEventListener : public engine::Component,
                           public IAdsAnalyticsListener,
                           public IGenericAnalyticsListener,
                           public IIAPAnalyticsListener,
                           public ILevelAnalyticsListener,
                           public ISessionAnalyticsListener,
                           public IUserAnalyticsListener {
public:
    void OnInterstitialShown(const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }
    void OnInterstitialClosed(const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }
    void OnRvShown(const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }
    void OnRvCompleted(const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }

    void OnCustomEvent(const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }

    void OnIapPurchaseProcessed(const IAPPurchasingInfo&, const AnalyticsEventData& eventData) override
    {
        OnAnyEvent(eventData, false);
    }

    void OnLevelStart(int, const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }
    void OnLevelFailed(int, const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, true); }
    void OnLevelComplete(int, const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, true); }

    void OnFirstRun(const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }
    void OnSessionDataUpdated(const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }
    void OnEntryEventHandler(const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }
    void OnExitEventHandler(const AnalyticsEventData& eventData) override { OnAnyEvent(eventData, false); }

protected:
    // One event of any contract; endsLevel for a level's failure or completion.
    virtual void OnAnyEvent(const AnalyticsEventData& eventData, bool endsLevel) = 0;
};

}  // namespace TeskWorks::Analytics
