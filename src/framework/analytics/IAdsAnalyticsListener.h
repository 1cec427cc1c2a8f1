#pragma once
// IAdsAnalyticsListener: a back end for the advertising events ("FSShown", "FSClosed",
// "RVShown", "RVCompleted").

#include "framework/analytics/AnalyticsEventData.h"

class IAdsAnalyticsListener {
public:
    virtual ~IAdsAnalyticsListener() = default;
    virtual void OnInterstitialShown(const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
    virtual void OnInterstitialClosed(const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
    virtual void OnRvShown(const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
    virtual void OnRvCompleted(const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
};
