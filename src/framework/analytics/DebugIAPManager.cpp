/*
 * Both test commands feed one reporting routine, which builds a complete purchase record and
 * raises it to the subscribers of the processed event. Only the success flag and the fail reason
 * differ between them.
 */
#include "framework/analytics/DebugIAPManager.h"

#include "engine/scene/Fields.h"

namespace TeskWorks {

void DebugIAPManager::Reflect(engine::Fields& f)
{
    f.Method("TestIAPPurchasingProcessedSuccess", [this] { TestIAPPurchasingProcessedSuccess(); });
    f.Method("TestIAPPurchasingProcessedFail", [this] { TestIAPPurchasingProcessedFail(); });
}

void DebugIAPManager::TestIAPPurchasingProcessedSuccess()
{
    // An empty reason goes with success, as the failReason field of IAPPurchasingInfo expects.
    Report(true, "");
}

void DebugIAPManager::TestIAPPurchasingProcessedFail()
{
    Report(false, "UserCancelled");
}

void DebugIAPManager::Report(bool isPurchased, const std::string& failReason)
{
    if (!_iapPurchasingProcessedEvent.HasSubscribers()) {
        return;
    }
    IAPPurchasingInfo info;
    info.id = "NoAds";
    info.isPurchased = isPurchased;
    info.failReason = failReason;
    info.placement = "TestPlacement";
    info.price = 2.99f;
    info.currencyCode = "USD";
    _iapPurchasingProcessedEvent.Raise(info);
}

}  // namespace TeskWorks
