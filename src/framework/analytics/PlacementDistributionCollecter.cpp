/*
 * Maps five events to placement values and sends them through Add to the event distribution.
 * OnStart fetches the three collaborators and subscribes. The handlers drop their arguments, so a
 * placement tells what kind of thing happened, not which level or ad spot it was.
 */
#include "framework/analytics/PlacementDistributionCollecter.h"

#include "flow/GameManager.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/EventDistributionProvider.h"

namespace TeskWorks::Analytics {

void PlacementDistributionCollecter::OnStart()
{
    _gameManager = GameManager::Instance();
    _eventDistributionProvider = EventDistributionProvider::Instance();
    // The concrete manager is held through the IAdsManager interface, so the subscriptions and
    // handlers below do not depend on its type.
    _adsManager = engine::Ref<IAdsManager>(DebugAdsManager::Instance());
    if (GameManager* game = _gameManager.Get()) {
        game->LevelStartEvent.Subscribe(this, &PlacementDistributionCollecter::OnLevelStart);
        game->LevelCompletedEvent.Subscribe(this, &PlacementDistributionCollecter::OnLevelCompleted);
        game->LevelFailEvent.Subscribe(this, &PlacementDistributionCollecter::OnLevelFail);
    }
    // Checked apart from the game manager: with one source absent, the other still records.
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
// An interstitial counts when it is shown, but a rewarded video counts at its closing, so one
// still playing has not been recorded here yet.
void PlacementDistributionCollecter::OnRewardedVideoClosed(const std::string&, bool)
{
    Add(DistributionPlacements::Rv);
}

void PlacementDistributionCollecter::Add(DistributionPlacements placement)
{
    if (EventDistributionProvider* provider = _eventDistributionProvider.Get()) {
        provider->AddPlacement(placement);
    }
}

}  // namespace TeskWorks::Analytics
