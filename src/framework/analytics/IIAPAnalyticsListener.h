#pragma once
// IIAPAnalyticsListener: a back end for processed purchase attempts ("IAP"); the
// purchase record comes first, then the event.

#include "framework/analytics/AnalyticsEventData.h"
#include "framework/analytics/IAPPurchasingInfo.h"

class IIAPAnalyticsListener {
public:
    virtual ~IIAPAnalyticsListener() = default;
    virtual void OnIapPurchaseProcessed(const TeskWorks::IAPPurchasingInfo& purchasingInfo,
                                        const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
};
