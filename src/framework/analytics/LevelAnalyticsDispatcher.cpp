/*
 * Turns the game's level signals into analytics events for the level listeners. Each handler
 * reports its placement to the distribution provider, builds a fresh parameter set, adds the level
 * number and sends the event; the two endings also add the level's duration. Both providers and
 * the parameter helper are optional, and the event still goes out without them.
 */
#include "framework/analytics/LevelAnalyticsDispatcher.h"

#include "engine/scene/Fields.h"

#include "common/GameSignals.h"
#include "framework/analytics/AnalyticsEventNames.h"
#include "framework/analytics/AnalyticsEventParamKeys.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"

namespace TeskWorks::Analytics {

void LevelAnalyticsDispatcher::Reflect(engine::Fields& f)
{
    f("_commonAnalyticsParamHelper", _commonAnalyticsParamHelper)("_eventDistributionProvider",
                                                                  _eventDistributionProvider);
}

void LevelAnalyticsDispatcher::OnCreate()
{
    FindListeners();
    // An authored provider takes precedence; the shared instance is only the fallback.
    if (!_eventDistributionProvider) {
        _eventDistributionProvider = EventDistributionProvider::Instance();
    }
    _inLevelTimeProvider = InLevelTimeProvider::Instance();
    GameSignals& signals = GameSignals::Of(GetRuntime());
    signals.LevelStartEvent.Subscribe(this, &LevelAnalyticsDispatcher::OnLevelStart);
    signals.LevelFailEvent.Subscribe(this, &LevelAnalyticsDispatcher::OnLevelFailed);
    signals.LevelCompletedEvent.Subscribe(this, &LevelAnalyticsDispatcher::OnLevelComplete);
}

void LevelAnalyticsDispatcher::OnLevelStart(int levelIndex)
{
    // Done before the parameters are built, so whatever is read from the provider afterwards
    // already follows this placement.
    AddPlacement(DistributionPlacements::LvlSrt);
    auto parameters = CommonParams();
    AddCurrentLevel(levelIndex, *parameters);
    const AnalyticsEventData eventData(AnalyticsEventNames::LevelStartKey, parameters);
    // Listeners get the zero-based index as an argument, while the event carries the number
    // counted from one.
    ForEachListener([&](ILevelAnalyticsListener& listener) { listener.OnLevelStart(levelIndex, eventData); });
}

void LevelAnalyticsDispatcher::OnLevelFailed(int levelIndex)
{
    AddPlacement(DistributionPlacements::LvlFl);
    auto parameters = CommonParams();
    // InLevelTimeProvider keeps the duration after a level ends, so the value is right whether it
    // handles this signal before or after this dispatcher.
    AddDuration(*parameters);
    AddCurrentLevel(levelIndex, *parameters);
    const AnalyticsEventData eventData(AnalyticsEventNames::LevelFailedKey, parameters);
    ForEachListener([&](ILevelAnalyticsListener& listener) { listener.OnLevelFailed(levelIndex, eventData); });
}

// Runs the same steps as a failure, with its own placement, event name and listener call.
void LevelAnalyticsDispatcher::OnLevelComplete(int levelIndex)
{
    AddPlacement(DistributionPlacements::LvlCpl);
    auto parameters = CommonParams();
    AddDuration(*parameters);
    AddCurrentLevel(levelIndex, *parameters);
    const AnalyticsEventData eventData(AnalyticsEventNames::LevelCompleteKey, parameters);
    ForEachListener([&](ILevelAnalyticsListener& listener) { listener.OnLevelComplete(levelIndex, eventData); });
}

// Reports levels counted from one: index 0 becomes 1 and index 9 becomes 10.
void LevelAnalyticsDispatcher::AddCurrentLevel(int levelIndex, AnalyticsParameters& parameters)
{
    parameters.AddInt(AnalyticsEventParamKeys::CurrentLevelKey, levelIndex + 1);
}

// Makes a new set for each event, so nothing carries over from an earlier one. The result is never
// null, just empty without a helper, which is why the handlers dereference it unchecked.
std::shared_ptr<AnalyticsParameters> LevelAnalyticsDispatcher::CommonParams() const
{
    auto parameters = std::make_shared<AnalyticsParameters>();
    if (const CommonAnalyticsParamHelper* helper = CommonParamsHelper(_commonAnalyticsParamHelper)) {
        helper->AddCommonParams(*parameters);
    }
    return parameters;
}

// Whole seconds, so 42.9 s is reported as 42. Without the time provider the value is 0, and the
// key is still present in both ending events.
void LevelAnalyticsDispatcher::AddDuration(AnalyticsParameters& parameters) const
{
    const InLevelTimeProvider* time = _inLevelTimeProvider.Get();
    parameters.AddInt(AnalyticsEventParamKeys::DurationKey, time != nullptr ? time->CurrentLevelDuration() : 0);
}

void LevelAnalyticsDispatcher::AddPlacement(DistributionPlacements placement)
{
    if (EventDistributionProvider* provider = _eventDistributionProvider.Get()) {
        provider->AddPlacement(placement);
    }
}

}  // namespace TeskWorks::Analytics
