#pragma once
// DebugIAPManager: a stand-in purchase service for development. Its commands report a
// fixed test purchase of "NoAds" (2.99 USD, placement "TestPlacement") as processed,
// successfully or cancelled by the user; with nobody subscribed they do nothing.
//
// Commands (named methods, for --invoke and the debug overlay):
// "TestIAPPurchasingProcessedSuccess", "TestIAPPurchasingProcessedFail".

#include "common/Singleton.h"
#include "framework/analytics/IIAPManager.h"

namespace TeskWorks {

class DebugIAPManager : public Singleton<DebugIAPManager>, public IIAPManager {
public:
    engine::Event<IAPPurchasingInfo>& IAPPurchasingProcessedEvent() override { return _iapPurchasingProcessedEvent; }
    std::string CurrencyCode() const override { return "USD"; }

    void TestIAPPurchasingProcessedSuccess();
    void TestIAPPurchasingProcessedFail();

    void Reflect(engine::Fields& f) override;

private:
    void Report(bool isPurchased, const std::string& failReason);

    engine::Event<IAPPurchasingInfo> _iapPurchasingProcessedEvent;
};

}  // namespace TeskWorks
