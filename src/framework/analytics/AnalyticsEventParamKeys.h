#pragma once
// Keys of the parameters most analytics events share.

namespace TeskWorks::Analytics {

struct AnalyticsEventParamKeys {
    static constexpr const char* CohortKey = "Cohort";
    static constexpr const char* CurrentMoneyKey = "CurrentMoney";
    static constexpr const char* CurrentLevelKey = "CurrentLevel";
    static constexpr const char* TotalInGameTimeKey = "TotalInGameTime";
    static constexpr const char* DurationKey = "Duration";
};

}  // namespace TeskWorks::Analytics
