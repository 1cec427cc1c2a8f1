/*
 * Declares the provider, whose totals change only in private handlers driven by the ads manager
 * and are read through the getters.
 */
#pragma once
// AdUsageAnalyticsProvider: lifetime counts of interstitials shown, rewarded videos
// shown and rewarded videos rewarded, persisted and saved at each change.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/persistence/SerializableComponent.h"

#include <string>

namespace TeskWorks {
class IAdsManager;
}

namespace TeskWorks::Analytics {

class AdUsageAnalyticsProvider : public Serialization::SerializableComponent<> {
public:
    // Each event is raised after its counter has changed and been saved, so a handler can read the
    // getter directly.
    engine::Event<> FSImpressionEvent;
    engine::Event<> RVImpressionEvent;
    engine::Event<> RVRewardedEvent;

    int TotalFSImpression() const { return _totalFSImpression; }
    int TotalRVImpression() const { return _totalRVImpression; }
    int TotalRVCompleted() const { return _totalRVCompleted; }

protected:
    void OnCreate() override;
    void ReflectFields(engine::Fields& f) override;

private:
    void OnInterstitialShown(const std::string& placement);
    void OnRvShown(const std::string& placement);
    void OnRVClosed(const std::string& placement, bool isRewarded);

    // Zero holds until a saved value is restored through ReflectFields under the field's own name.
    int _totalFSImpression = 0;
    int _totalRVImpression = 0;
    int _totalRVCompleted = 0;
    engine::Ref<IAdsManager> _adsManager;
};

}  // namespace TeskWorks::Analytics
