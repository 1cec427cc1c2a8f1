#pragma once
// PlacementDistributionCollecter: feeds the event distribution from the level events of
// the runtime's GameSignals (start, completion, failure) and the advertising manager (interstitial
// shown; rewarded video closed, rewarded or not). With the level and advertising
// dispatchers in the same scene, each happening is recorded twice.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/analytics/DistributionPlacements.h"

#include <string>

namespace TeskWorks {
class IAdsManager;
}

namespace TeskWorks::Analytics {

class EventDistributionProvider;

class PlacementDistributionCollecter : public engine::Component {
public:
    void OnStart() override;

private:
    void OnLevelStart(int levelIndex);
    void OnLevelCompleted(int levelIndex);
    void OnLevelFail(int levelIndex);
    void OnInterstitialShown(const std::string& placement);
    void OnRewardedVideoClosed(const std::string& placement, bool isRewarded);
    void Add(DistributionPlacements placement);

    engine::Ref<EventDistributionProvider> _eventDistributionProvider;
    engine::Ref<IAdsManager> _adsManager;
};

}  // namespace TeskWorks::Analytics
