#pragma once
// IIAPManager: what analytics learns about purchases — one processed event per
// purchase attempt, successful or not.

#include "engine/core/Event.h"
#include "framework/analytics/IAPPurchasingInfo.h"

#include <string>

namespace TeskWorks {

class IIAPManager {
public:
    virtual ~IIAPManager() = default;
    virtual engine::Event<IAPPurchasingInfo>& IAPPurchasingProcessedEvent() = 0;
    virtual std::string CurrencyCode() const = 0;
};

}  // namespace TeskWorks
