/*
 * Translates callbacks from the ads manager into analytics events for the listeners it has found.
 * OnCreate collects the listeners, resolves the distribution provider and subscribes the four
 * handlers, so nothing is dispatched before it has run. Each handler builds one event from the
 * placement text and passes that same object to the listeners in turn. The two handlers for shown
 * ads also count the placement in the distribution.
 */
#include "framework/analytics/AdsAnalyticsDispatcher.h"

#include "engine/scene/Fields.h"

#include "framework/analytics/AnalyticsEventNames.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/EventDistributionProvider.h"

namespace TeskWorks::Analytics {

void AdsAnalyticsDispatcher::Reflect(engine::Fields& f)
{
    // _adsManager is not listed, so content cannot set it here; OnCreate assigns it.
    f("_commonAnalyticsParamHelper", _commonAnalyticsParamHelper)("_eventDistributionProvider",
                                                                  _eventDistributionProvider);
}

void AdsAnalyticsDispatcher::OnCreate()
{
    FindListeners();
    // An authored provider wins over the shared instance. The handlers test the reference again,
    // so a missing provider skips the count but not the event.
    if (!_eventDistributionProvider) {
        _eventDistributionProvider = EventDistributionProvider::Instance();
    }
    _adsManager = engine::Ref<IAdsManager>(DebugAdsManager::Instance());
    // Without a manager no handler is subscribed.
    if (IAdsManager* ads = _adsManager.Get()) {
        ads->InterstitialShownEvent().Subscribe(this, &AdsAnalyticsDispatcher::OnInterstitialShown);
        ads->InterstitialClosedEvent().Subscribe(this, &AdsAnalyticsDispatcher::OnInterstitialClosed);
        ads->RewardedVideoShownEvent().Subscribe(this, &AdsAnalyticsDispatcher::OnRvShown);
        ads->RewardedVideoClosedEvent().Subscribe(this, &AdsAnalyticsDispatcher::OnRvCompleted);
    }
}

void AdsAnalyticsDispatcher::OnInterstitialShown(const std::string& placement)
{
    // Counted before the listeners run, so one that reads the distribution while handling this
    // event finds this placement already included.
    if (EventDistributionProvider* provider = _eventDistributionProvider.Get()) {
        provider->AddPlacement(DistributionPlacements::Fs);
    }
    const AnalyticsEventData eventData(AnalyticsEventNames::FSShownKey, GetAdCustomParams(placement));
    ForEachListener([&](IAdsAnalyticsListener& listener) { listener.OnInterstitialShown(eventData); });
}

void AdsAnalyticsDispatcher::OnInterstitialClosed(const std::string& placement)
{
    const AnalyticsEventData eventData(AnalyticsEventNames::FSClosedKey, GetAdCustomParams(placement));
    ForEachListener([&](IAdsAnalyticsListener& listener) { listener.OnInterstitialClosed(eventData); });
}

void AdsAnalyticsDispatcher::OnRvShown(const std::string& placement)
{
    if (EventDistributionProvider* provider = _eventDistributionProvider.Get()) {
        provider->AddPlacement(DistributionPlacements::Rv);
    }
    const AnalyticsEventData eventData(AnalyticsEventNames::RVShownKey, GetAdCustomParams(placement));
    ForEachListener([&](IAdsAnalyticsListener& listener) { listener.OnRvShown(eventData); });
}

void AdsAnalyticsDispatcher::OnRvCompleted(const std::string& placement, bool isRewarded)
{
    // A close without the reward is not a completion: no parameters are built and no listener is
    // called.
    if (!isRewarded) {
        return;
    }
    const AnalyticsEventData eventData(AnalyticsEventNames::RVCompletedKey, GetAdCustomParams(placement));
    ForEachListener([&](IAdsAnalyticsListener& listener) { listener.OnRvCompleted(eventData); });
}

std::shared_ptr<AnalyticsParameters> AdsAnalyticsDispatcher::GetAdCustomParams(const std::string& placement) const
{
    // Built anew for each event, but shared by that event's listeners, so a change made by one
    // would be seen by the next.
    auto parameters = std::make_shared<AnalyticsParameters>();
    if (const CommonAnalyticsParamHelper* helper = CommonParamsHelper(_commonAnalyticsParamHelper)) {
        helper->AddCohort(*parameters);
    }
    parameters->AddString("Placement", placement);
    return parameters;
}

}  // namespace TeskWorks::Analytics
