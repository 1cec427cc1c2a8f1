/*
 * Adds shared player values to an event's parameters, reading them from two providers looked up
 * once on creation. A missing provider yields 0, so the keys are present either way.
 */
#include "framework/analytics/CommonAnalyticsParamHelper.h"

#include "framework/analytics/AnalyticsEventParamKeys.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/UserDataProvider.h"

namespace TeskWorks::Analytics {

void CommonAnalyticsParamHelper::OnCreate()
{
    _userDataProvider = UserDataProvider::Instance();
    _inGameTimeProvider = InGameTimeProvider::Instance();
}

void CommonAnalyticsParamHelper::AddCohort(AnalyticsParameters& parameters) const
{
    const UserDataProvider* user = _userDataProvider.Get();
    parameters.AddInt(AnalyticsEventParamKeys::CohortKey, user != nullptr ? user->Cohorts() : 0);
}

// Writes "Cohort", "CurrentMoney" and "TotalInGameTime" as ints, replacing int entries already
// under those keys. "CurrentLevel" and "Duration" are not set here.
void CommonAnalyticsParamHelper::AddCommonParams(AnalyticsParameters& parameters) const
{
    AddCohort(parameters);
    const UserDataProvider* user = _userDataProvider.Get();
    parameters.AddInt(AnalyticsEventParamKeys::CurrentMoneyKey, user != nullptr ? user->CurrentMoney() : 0);
    const InGameTimeProvider* time = _inGameTimeProvider.Get();
    parameters.AddInt(AnalyticsEventParamKeys::TotalInGameTimeKey, time != nullptr ? time->TotalInGameTime() : 0);
}

}  // namespace TeskWorks::Analytics
