#pragma once
// IAPPurchasingInfo: the record of one processed purchase attempt.

#include "engine/scene/Fields.h"

#include <string>

namespace TeskWorks {

struct IAPPurchasingInfo {
    std::string id;  // product identifier
    bool isPurchased = false;  // the purchase went through
    std::string failReason;  // why it did not; empty on success
    std::string placement;  // where in the game it was offered
    float price = 0.0f;  // in the currency below
    std::string currencyCode;  // for example "USD"

    void Reflect(engine::Fields& f)
    {
        f("id", id)("isPurchased", isPurchased)("failReason", failReason)("placement", placement)("price", price)(
            "currencyCode", currencyCode);
    }
};

}  // namespace TeskWorks
