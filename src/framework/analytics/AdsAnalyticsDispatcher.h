#pragma once
// AdsAnalyticsDispatcher: turns the advertising manager's events into "FSShown",
// "FSClosed", "RVShown" and "RVCompleted" (the cohort set and "Placement") for its
// advertising listeners. A shown interstitial or rewarded video is first recorded in the
// event distribution; a rewarded video closed without the reward sends nothing.

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/IAdsAnalyticsListener.h"

#include <memory>
#include <string>

namespace TeskWorks {
class IAdsManager;
}

namespace TeskWorks::Analytics {

class CommonAnalyticsParamHelper;
class EventDistributionProvider;

class AdsAnalyticsDispatcher : public AbstractAnalyticsDispatcher<IAdsAnalyticsListener> {
public:
    // Authored: "_commonAnalyticsParamHelper", "_eventDistributionProvider" (the scene's
    // instance when left empty).
    void Reflect(engine::Fields& f) override;

protected:
    void OnCreate() override;

private:
    void OnInterstitialShown(const std::string& placement);
    void OnInterstitialClosed(const std::string& placement);
    void OnRvShown(const std::string& placement);
    void OnRvCompleted(const std::string& placement, bool isRewarded);
    std::shared_ptr<AnalyticsParameters> GetAdCustomParams(const std::string& placement) const;

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;
    engine::Ref<EventDistributionProvider> _eventDistributionProvider;
    engine::Ref<IAdsManager> _adsManager;
};

}  // namespace TeskWorks::Analytics
