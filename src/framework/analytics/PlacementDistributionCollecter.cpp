/*
 * Translates level signals and advertising events into placements for the event distribution.
 * OnStart looks up both providers and subscribes; every handler drops its event's arguments and
 * passes one fixed placement to Add, which forwards it.
 */
#include "framework/analytics/PlacementDistributionCollecter.h"

#include "common/GameSignals.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/EventDistributionProvider.h"

namespace TeskWorks::Analytics {

void PlacementDistributionCollecter::OnStart()
{
    _eventDistributionProvider = EventDistributionProvider::Instance();
    _adsManager = engine::Ref<IAdsManager>(DebugAdsManager::Instance());
    GameSignals& signals = GameSignals::Of(GetRuntime());
    signals.LevelStartEvent.Subscribe(this, &PlacementDistributionCollecter::OnLevelStart);
    signals.LevelCompletedEvent.Subscribe(this, &PlacementDistributionCollecter::OnLevelCompleted);
    signals.LevelFailEvent.Subscribe(this, &PlacementDistributionCollecter::OnLevelFail);
    // Without an advertising manager the level placements are still collected, as those
    // subscriptions are already made.
    if (IAdsManager* ads = _adsManager.Get()) {
        ads->InterstitialShownEvent().Subscribe(this, &PlacementDistributionCollecter::OnInterstitialShown);
        ads->RewardedVideoClosedEvent().Subscribe(this, &PlacementDistributionCollecter::OnRewardedVideoClosed);
    }
}

void PlacementDistributionCollecter::OnLevelStart(int)
{
    Add(DistributionPlacements::LvlSrt);
}
void PlacementDistributionCollecter::OnLevelCompleted(int)
{
    Add(DistributionPlacements::LvlCpl);
}
void PlacementDistributionCollecter::OnLevelFail(int)
{
    Add(DistributionPlacements::LvlFl);
}
void PlacementDistributionCollecter::OnInterstitialShown(const std::string&)
{
    Add(DistributionPlacements::Fs);
}
// The reward flag is ignored: a video closed early counts as Rv just like one watched to its
// reward.
void PlacementDistributionCollecter::OnRewardedVideoClosed(const std::string&, bool)
{
    Add(DistributionPlacements::Rv);
}

void PlacementDistributionCollecter::Add(DistributionPlacements placement)
{
    // The provider is resolved at each event; while there is none the placement is dropped, not
    // kept for later.
    if (EventDistributionProvider* provider = _eventDistributionProvider.Get()) {
        provider->AddPlacement(placement);
    }
}

}  // namespace TeskWorks::Analytics
