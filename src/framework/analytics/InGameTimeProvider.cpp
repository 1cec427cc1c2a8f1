/*
 * Adds up frame time and hands it to storage at session ends. OnCreate takes the session provider
 * and subscribes OnSessionEnd, OnFrame feeds both counters with the same capped step, and the
 * handler saves.
 */
#include "framework/analytics/InGameTimeProvider.h"

#include "engine/scene/Time.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"

#include <algorithm>

namespace TeskWorks::Analytics {

void InGameTimeProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_totalInGameTime", _totalInGameTime);
}

void InGameTimeProvider::OnCreate()
{
    SerializableComponent::OnCreate();
    _sessionEventProvider = ApplicationSessionEventProvider::Instance();
    if (ApplicationSessionEventProvider* sessions = _sessionEventProvider.Get()) {
        sessions->SessionEndEvent.Subscribe(this, &InGameTimeProvider::OnSessionEnd);
    }
}

void InGameTimeProvider::OnFrame()
{
    // A 0.016 s frame counts in full; a 2.5 s stall counts as 0.1 s.
    const double step = std::min(static_cast<double>(engine::Time::UnscaledDeltaTime()), MaxFrameSeconds);
    _totalInGameTime += step;
    _sessionInGameTime += step;
}

void InGameTimeProvider::OnSessionEnd()
{
    Save(true);
}

}  // namespace TeskWorks::Analytics
