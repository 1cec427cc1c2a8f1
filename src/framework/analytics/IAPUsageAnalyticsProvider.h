#pragma once
// IAPUsageAnalyticsProvider: the lifetime amount spent on successful purchases
// (persisted as "_totalIAPSpent" and saved after each purchase) and the currency of the
// last one in this launch.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/analytics/IAPPurchasingInfo.h"
#include "framework/persistence/SerializableComponent.h"

#include <optional>
#include <string>

namespace TeskWorks {
class IIAPManager;
}

namespace TeskWorks::Analytics {

class IAPUsageAnalyticsProvider : public Serialization::SerializableComponent<> {
public:
    engine::Event<> IAPPurchasedEvent;

    float TotalIAPSpent() const { return _totalIAPSpent; }
    // Empty until the first successful purchase of the launch.
    const std::optional<std::string>& CurrencyCode() const { return _currencyCode; }

protected:
    void OnCreate() override;
    void ReflectFields(engine::Fields& f) override;

private:
    void OnIapPurchased(const IAPPurchasingInfo& purchasingInfo);

    float _totalIAPSpent = 0.0f;
    std::optional<std::string> _currencyCode;
    engine::Ref<IIAPManager> _iapManager;
};

}  // namespace TeskWorks::Analytics
