#pragma once
// IAdsManager: what analytics learns about advertisements. A manager raises "shown"
// before "closed"; the closed event of a rewarded video says whether the reward was
// granted.

#include "engine/core/Event.h"

#include <string>

namespace TeskWorks {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    // An interstitial was shown / closed (with its placement).
    virtual engine::Event<std::string>& InterstitialShownEvent() = 0;
    virtual engine::Event<std::string>& InterstitialClosedEvent() = 0;
    // A rewarded video was shown / closed (with its placement and the reward flag).
    virtual engine::Event<std::string>& RewardedVideoShownEvent() = 0;
    virtual engine::Event<std::string, bool>& RewardedVideoClosedEvent() = 0;
    // Rewarded videos became available or unavailable.
    virtual engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialAdReady() const = 0;
    // The purchase that removes advertisements was made.
    virtual bool IsNoAdPurchased() const = 0;
};

}  // namespace TeskWorks
