#pragma once
// DebugAdsManager: a stand-in advertising service for development. Its commands play an
// interstitial or a rewarded video as a "shown" event and, one second of real time
// later, a "closed" event; a refused show (no-ads purchased, nothing ready) only writes
// a warning. The flags and placements are authored and do not change at run time.
//
// Commands (named methods, for --invoke and the debug overlay): "ShowDebugFS",
// "ShowDebugRV_WithReward", "ShowDebugRV_WithoutReward".

#include "common/Singleton.h"
#include "framework/analytics/IAdsManager.h"

#include <string>

namespace TeskWorks {

class DebugAdsManager : public Singleton<DebugAdsManager>, public IAdsManager {
public:
    engine::Event<std::string>& InterstitialShownEvent() override { return _interstitialShownEvent; }
    engine::Event<std::string>& InterstitialClosedEvent() override { return _interstitialClosedEvent; }
    engine::Event<std::string>& RewardedVideoShownEvent() override { return _rewardedVideoShownEvent; }
    engine::Event<std::string, bool>& RewardedVideoClosedEvent() override { return _rewardedVideoClosedEvent; }
    engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() override
    {
        return _rewardedVideoAvailabilityChangedEvent;
    }
    bool IsRewardedVideoAvailable() const override { return _isRVAvailable; }
    bool IsInterstitialAdReady() const override { return _isFSReady; }
    bool IsNoAdPurchased() const override { return _isNoAdsPurchased; }

    void ShowDebugFS();
    void ShowDebugRV_WithReward();
    void ShowDebugRV_WithoutReward();

    // Authored: "_FS_Placement", "_RV_Placement", "_isRVAvailable", "_isFSReady",
    // "_isNoAdsPurchased"; methods: the three commands.
    void Reflect(engine::Fields& f) override;

private:
    void ShowDebugRV(bool isRewarded);

    engine::Event<std::string> _interstitialShownEvent;
    engine::Event<std::string> _interstitialClosedEvent;
    engine::Event<std::string> _rewardedVideoShownEvent;
    engine::Event<std::string, bool> _rewardedVideoClosedEvent;
    engine::Event<bool> _rewardedVideoAvailabilityChangedEvent;
    std::string _FS_Placement;
    std::string _RV_Placement;
    bool _isRVAvailable = false;
    bool _isFSReady = false;
    bool _isNoAdsPurchased = false;
};

}  // namespace TeskWorks
