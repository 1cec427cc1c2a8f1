#pragma once
// ILevelAnalyticsListener: a back end for level starts, failures and completions
// ("Level_Start", "Level_Fail", "Level_Compete"). levelIndex is zero-based.

#include "framework/analytics/AnalyticsEventData.h"

class ILevelAnalyticsListener {
public:
    virtual ~ILevelAnalyticsListener() = default;
    virtual void OnLevelStart(int levelIndex, const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
    virtual void OnLevelFailed(int levelIndex, const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
    virtual void OnLevelComplete(int levelIndex, const TeskWorks::Analytics::AnalyticsEventData& eventData) = 0;
};
