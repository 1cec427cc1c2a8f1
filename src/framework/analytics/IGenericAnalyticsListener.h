#pragma once
// IGenericAnalyticsListener: a back end for custom events that game code names itself.

#include "framework/analytics/AnalyticsEventData.h"

class IGenericAnalyticsListener {
public:
    virtual ~IGenericAnalyticsListener() = default;
    virtual void OnCustomEvent(const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
};
