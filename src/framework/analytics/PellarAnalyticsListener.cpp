/*
 * Forwards level events straight to the publisher SDK and ignores the event data, so the
 * parameters gathered by the dispatcher do not go there; index 0 is reported as level 1.
 */
#include "framework/analytics/PellarAnalyticsListener.h"

#include "engine/platform/PublisherSdk.h"

namespace TeskWorks::Analytics {

void PellarAnalyticsListener::OnLevelStart(int levelIndex, const AnalyticsEventData&)
{
    engine::PublisherSdk::LevelStarted(LevelIndexToNumber(levelIndex));
}

void PellarAnalyticsListener::OnLevelFailed(int levelIndex, const AnalyticsEventData&)
{
    engine::PublisherSdk::LevelFailed(LevelIndexToNumber(levelIndex));
}

void PellarAnalyticsListener::OnLevelComplete(int levelIndex, const AnalyticsEventData&)
{
    engine::PublisherSdk::LevelCompleted(LevelIndexToNumber(levelIndex));
}

}  // namespace TeskWorks::Analytics
