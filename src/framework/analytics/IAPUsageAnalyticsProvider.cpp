#include "framework/analytics/IAPUsageAnalyticsProvider.h"

#include "framework/analytics/DebugIAPManager.h"

namespace TeskWorks::Analytics {

void IAPUsageAnalyticsProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_totalIAPSpent", _totalIAPSpent);
}

void IAPUsageAnalyticsProvider::OnCreate()
{
    _iapManager = engine::Ref<IIAPManager>(DebugIAPManager::Instance());
    if (IIAPManager* iap = _iapManager.Get()) {
        iap->IAPPurchasingProcessedEvent().Subscribe(this, &IAPUsageAnalyticsProvider::OnIapPurchased);
    }
}

void IAPUsageAnalyticsProvider::OnIapPurchased(const IAPPurchasingInfo& purchasingInfo)
{
    if (!purchasingInfo.isPurchased) {
        return;
    }
    _totalIAPSpent += purchasingInfo.price;
    _currencyCode = purchasingInfo.currencyCode;
    // Saved at once, like the other providers at their moments of change: otherwise the
    // new total would be lost at the next launch.
    Save(true);
    IAPPurchasedEvent.Raise();
}

}  // namespace TeskWorks::Analytics
