#pragma once
// ISessionAnalyticsListener: a back end for the session events ("FirstRun", "Session",
// "EED", "XED").

#include "framework/analytics/AnalyticsEventData.h"

class ISessionAnalyticsListener {
public:
    virtual ~ISessionAnalyticsListener() = default;
    virtual void OnFirstRun(const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
    virtual void OnSessionDataUpdated(const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
    virtual void OnEntryEventHandler(const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
    virtual void OnExitEventHandler(const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
};
