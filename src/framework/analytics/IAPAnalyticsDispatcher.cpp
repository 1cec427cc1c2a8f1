/*
 * Listens to the purchase manager and turns each processed attempt into one event for the purchase
 * listeners. OnCreate gathers the listeners and subscribes; from then on the manager's event
 * drives everything through OnIAPPurchasingProcessed.
 */
#include "framework/analytics/IAPAnalyticsDispatcher.h"

#include "engine/scene/Fields.h"

#include "framework/analytics/AnalyticsEventNames.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/DebugIAPManager.h"

namespace TeskWorks::Analytics {

void IAPAnalyticsDispatcher::Reflect(engine::Fields& f)
{
    f("_commonAnalyticsParamHelper", _commonAnalyticsParamHelper);
}

void IAPAnalyticsDispatcher::OnCreate()
{
    FindListeners();
    _iapManager = engine::Ref<IIAPManager>(DebugIAPManager::Instance());
    // Without a manager there is no subscription, and this dispatcher then sends nothing.
    if (IIAPManager* iap = _iapManager.Get()) {
        iap->IAPPurchasingProcessedEvent().Subscribe(this, &IAPAnalyticsDispatcher::OnIAPPurchasingProcessed);
    }
}

void IAPAnalyticsDispatcher::OnIAPPurchasingProcessed(const IAPPurchasingInfo& purchasingInfo)
{
    // A local copy, so the parameters and every listener see the same record even if a listener's
    // action changes the caller's object.
    const IAPPurchasingInfo info = purchasingInfo;
    auto parameters = std::make_shared<AnalyticsParameters>();
    if (const CommonAnalyticsParamHelper* helper = CommonParamsHelper(_commonAnalyticsParamHelper)) {
        helper->AddCohort(*parameters);
    }
    AddPurchasingInfoParams(*parameters, info);
    const AnalyticsEventData eventData(AnalyticsEventNames::IapKey, parameters);
    ForEachListener([&](IIAPAnalyticsListener& listener) { listener.OnIapPurchaseProcessed(info, eventData); });
}

// Adds the same six keys whatever the outcome. A failed attempt at 4.99 gives Price 4.99 with
// IsPurchased false, so a sum over Price has to filter on IsPurchased.
void IAPAnalyticsDispatcher::AddPurchasingInfoParams(AnalyticsParameters& parameters,
                                                     const IAPPurchasingInfo& purchasingInfo)
{
    parameters.AddString("Name", purchasingInfo.id);
    parameters.AddFloat("Price", purchasingInfo.price);
    parameters.AddBool("IsPurchased", purchasingInfo.isPurchased);
    parameters.AddString("Currency", purchasingInfo.currencyCode);
    parameters.AddString("FailReason", purchasingInfo.failReason);
    parameters.AddString("Placement", purchasingInfo.placement);
}

}  // namespace TeskWorks::Analytics
