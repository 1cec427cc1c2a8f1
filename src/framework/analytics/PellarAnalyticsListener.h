#pragma once
// PellarAnalyticsListener: reports level starts, failures and completions to the
// publisher SDK with the one-based level number. Place it on the level dispatcher's
// object or below it.

#include "engine/scene/Component.h"
#include "framework/analytics/ILevelAnalyticsListener.h"

namespace TeskWorks::Analytics {

class PellarAnalyticsListener : public engine::Component, public ILevelAnalyticsListener {
public:
    void OnLevelStart(int levelIndex, const AnalyticsEventData& eventData) override;
    void OnLevelFailed(int levelIndex, const AnalyticsEventData& eventData) override;
    void OnLevelComplete(int levelIndex, const AnalyticsEventData& eventData) override;

private:
    static int LevelIndexToNumber(int levelIndex) { return levelIndex + 1; }
};

}  // namespace TeskWorks::Analytics
