/*
 * Keeps running totals of advertising use: creation subscribes three handlers to the ads manager,
 * and each handler counts, saves and only then raises its own event. Subscribers that read a total
 * from such an event therefore see it already updated.
 */
#include "framework/analytics/AdUsageAnalyticsProvider.h"

#include "framework/analytics/Counting.h"
#include "framework/analytics/DebugAdsManager.h"

namespace TeskWorks::Analytics {

void AdUsageAnalyticsProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_totalFSImpression", _totalFSImpression);
    f.Persisted("_totalRVImpression", _totalRVImpression);
    f.Persisted("_totalRVCompleted", _totalRVCompleted);
}

void AdUsageAnalyticsProvider::OnCreate()
{
    _adsManager = engine::Ref<IAdsManager>(DebugAdsManager::Instance());
    // Without a manager nothing is subscribed, and the totals stay as they are.
    if (IAdsManager* ads = _adsManager.Get()) {
        ads->InterstitialShownEvent().Subscribe(this, &AdUsageAnalyticsProvider::OnInterstitialShown);
        ads->RewardedVideoShownEvent().Subscribe(this, &AdUsageAnalyticsProvider::OnRvShown);
        ads->RewardedVideoClosedEvent().Subscribe(this, &AdUsageAnalyticsProvider::OnRVClosed);
    }
}

void AdUsageAnalyticsProvider::OnInterstitialShown(const std::string&)
{
    CountOne(_totalFSImpression);
    Save(true);
    FSImpressionEvent.Raise();
}

void AdUsageAnalyticsProvider::OnRvShown(const std::string&)
{
    CountOne(_totalRVImpression);
    Save(true);
    RVImpressionEvent.Raise();
}

void AdUsageAnalyticsProvider::OnRVClosed(const std::string&, bool isRewarded)
{
    // An unrewarded close leaves the total alone: two videos shown and one skipped give 2
    // impressions and 1 completion.
    if (!isRewarded) {
        return;
    }
    CountOne(_totalRVCompleted);
    Save(true);
    RVRewardedEvent.Raise();
}

}  // namespace TeskWorks::Analytics
