#pragma once
// IAPAnalyticsDispatcher: turns every processed purchase attempt, successful or not,
// into "IAP" (the cohort set, then "Name", "Price", "IsPurchased", "Currency",
// "FailReason", "Placement") for its purchase listeners.

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/IIAPAnalyticsListener.h"

namespace TeskWorks {
class IIAPManager;
}

namespace TeskWorks::Analytics {

class CommonAnalyticsParamHelper;

class IAPAnalyticsDispatcher : public AbstractAnalyticsDispatcher<IIAPAnalyticsListener> {
public:
    // Authored: "_commonAnalyticsParamHelper".
    void Reflect(engine::Fields& f) override;

protected:
    void OnCreate() override;

private:
    void OnIAPPurchasingProcessed(const IAPPurchasingInfo& purchasingInfo);
    static void AddPurchasingInfoParams(AnalyticsParameters& parameters, const IAPPurchasingInfo& purchasingInfo);

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;
    engine::Ref<IIAPManager> _iapManager;
};

}  // namespace TeskWorks::Analytics
