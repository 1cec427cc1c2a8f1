/*
 * Names the user-data values as constant texts, shared by the code that queues them and the
 * listeners that tell them apart.
 */
#pragma once
// Keys of the user-data updates that user-data listeners receive.

namespace TeskWorks::Analytics {

// Listeners receive the text, not the constant's name, and the two can differ:
// TotalFSImpressionKey arrives as "FSImpression".
struct UserDataKeys {
    static constexpr const char* CohortKey = "Cohort";
    static constexpr const char* CurrentMoneyKey = "CurrentMoney";
    // The level sent under this key counts from one.
    static constexpr const char* CurrentLevelKey = "CurrentLevel";
    static constexpr const char* TotalIAPSpentKey = "TotalIAPSpent";
    static constexpr const char* CurrencyCodeKey = "Currency";
    static constexpr const char* TotalInLevelTime = "TotalInLevelTime";
    static constexpr const char* TotalInGameTimeKey = "TotalInGameTime";
    static constexpr const char* TotalFSImpressionKey = "FSImpression";
    static constexpr const char* TotalRVImpressionKey = "RVImpression";
    static constexpr const char* TotalRVCompletedKey = "RVCompleted";
    static constexpr const char* TotalSessionCountKey = "TotalSessionCount";
    static constexpr const char* UniqueDaysKey = "UniqueDays";
};

}  // namespace TeskWorks::Analytics
