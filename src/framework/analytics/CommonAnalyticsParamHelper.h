#pragma once
// CommonAnalyticsParamHelper: adds the parameters most analytics events carry. The
// cohort set is "Cohort"; the common set is "Cohort", "CurrentMoney" and
// "TotalInGameTime" (whole seconds of in-game time over all launches), read when called.
// A provider missing from the scene counts as 0.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/analytics/AnalyticsParameters.h"

namespace TeskWorks::Analytics {

class InGameTimeProvider;
class UserDataProvider;

class CommonAnalyticsParamHelper : public engine::Component {
public:
    void AddCohort(AnalyticsParameters& parameters) const;
    void AddCommonParams(AnalyticsParameters& parameters) const;

protected:
    void OnCreate() override;

private:
    engine::Ref<UserDataProvider> _userDataProvider;
    engine::Ref<InGameTimeProvider> _inGameTimeProvider;
};

}  // namespace TeskWorks::Analytics
