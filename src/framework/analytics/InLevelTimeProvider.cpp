/*
 * Level signals switch a clock on and off, and while it runs OnFrame adds one capped step to the
 * total, launch and level sums. The double total is the working sum and the float field its stored
 * form, so the two must be kept in step.
 */
#include "framework/analytics/InLevelTimeProvider.h"

#include "common/GameSignals.h"
#include "engine/scene/Time.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"

#include <algorithm>

namespace TeskWorks::Analytics {

void InLevelTimeProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_totalInLevelTime", _totalInLevelTime);
}

void InLevelTimeProvider::OnCreate()
{
    SerializableComponent::OnCreate();
    _sessionEventProvider = ApplicationSessionEventProvider::Instance();
    GameSignals& signals = GameSignals::Of(GetRuntime());
    signals.LevelStartEvent.Subscribe(this, &InLevelTimeProvider::OnLevelStarted);
    signals.LevelFailEvent.Subscribe(this, &InLevelTimeProvider::OnLevelFinish);
    signals.LevelCompletedEvent.Subscribe(this, &InLevelTimeProvider::OnLevelFinish);
}

void InLevelTimeProvider::OnFrame()
{
    // The game's pause stops the level's clock with the rest of the game.
    if (!_isLevelStarted || GameSignals::Of(GetRuntime()).IsGamePaused()) {
        return;
    }
    const double step = std::min(static_cast<double>(engine::Time::UnscaledDeltaTime()), MaxFrameSeconds);
    _totalInLevelSeconds += step;
    // Refreshed with each step, so a save at any moment writes the current total.
    _totalInLevelTime = static_cast<float>(_totalInLevelSeconds);
    _sessionPlaytime += step;
    _currentLevelDuration += step;
}

void InLevelTimeProvider::SetSerializableStates(const Serialization::StateDictionary& states)
{
    SerializableComponent::SetSerializableStates(states);
    // The base call has just restored the float. Without this line a stored 3600 would be
    // overwritten on the first counted frame by that frame's step alone, such as 0.016.
    _totalInLevelSeconds = _totalInLevelTime;
}

void InLevelTimeProvider::OnLevelStarted(int levelIndex)
{
    _isLevelStarted = true;
    _currentLevelDuration = 0.0;
}

// Serves failure and completion alike. The duration is left as it is, since
// LevelAnalyticsDispatcher reads it for the ending event.
void InLevelTimeProvider::OnLevelFinish(int levelIndex)
{
    _isLevelStarted = false;
    Save(true);
}

}  // namespace TeskWorks::Analytics
