#pragma once
// LevelAnalyticsDispatcher: turns the level starts, completions and failures of the
// runtime's GameSignals into "Level_Start", "Level_Compete" and "Level_Fail" for its level
// listeners. Each first records its placement in the event distribution (which may send
// "EED" before the level event), then carries the common set, "Duration" (whole seconds
// of the level that just ended, for completion and failure) and "CurrentLevel" (the
// one-based level number).

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/DistributionPlacements.h"
#include "framework/analytics/ILevelAnalyticsListener.h"

namespace TeskWorks::Analytics {

class CommonAnalyticsParamHelper;
class EventDistributionProvider;
class InLevelTimeProvider;

class LevelAnalyticsDispatcher : public AbstractAnalyticsDispatcher<ILevelAnalyticsListener> {
public:
    // Authored: "_commonAnalyticsParamHelper", "_eventDistributionProvider"
    // (the scene's instances when left empty).
    void Reflect(engine::Fields& f) override;

protected:
    void OnCreate() override;

private:
    void OnLevelStart(int levelIndex);
    void OnLevelFailed(int levelIndex);
    void OnLevelComplete(int levelIndex);
    static void AddCurrentLevel(int levelIndex, AnalyticsParameters& parameters);
    std::shared_ptr<AnalyticsParameters> CommonParams() const;
    void AddDuration(AnalyticsParameters& parameters) const;
    void AddPlacement(DistributionPlacements placement);

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;
    engine::Ref<EventDistributionProvider> _eventDistributionProvider;
    engine::Ref<InLevelTimeProvider> _inLevelTimeProvider;
};

}  // namespace TeskWorks::Analytics
