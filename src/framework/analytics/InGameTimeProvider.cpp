/*
 * Counts running time frame by frame in three sums that grow by the same step: the lifetime total,
 * this launch, and the seconds since the last save. Session ends, saves of the in-level total and
 * the save interval all lead to SaveTotal.
 */
#include "framework/analytics/InGameTimeProvider.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"

#include <algorithm>
#include <cmath>

namespace TeskWorks::Analytics {

void InGameTimeProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_totalInGameTime", _totalInGameTime);
}

void InGameTimeProvider::OnCreate()
{
    // The base call comes first, because the check below has to see the stored total.
    SerializableComponent::OnCreate();
    // The total is a number of seconds: a stored NaN, infinity or negative total (a damaged
    // store) would poison every later sum and every report of it.
    if (!std::isfinite(_totalInGameTime) || _totalInGameTime < 0.0) {
        engine::Log::Warning("InGameTimeProvider: the stored total in-game time ({}) is not a number of seconds; it "
                             "counts again from 0",
                             _totalInGameTime);
        _totalInGameTime = 0.0;
    }
    _sessionEventProvider = ApplicationSessionEventProvider::Instance();
    if (ApplicationSessionEventProvider* sessions = _sessionEventProvider.Get()) {
        sessions->SessionEndEvent.Subscribe(this, &InGameTimeProvider::OnSessionEnd);
    }
    _inLevelTimeProvider = InLevelTimeProvider::Instance();
    if (InLevelTimeProvider* inLevel = _inLevelTimeProvider.Get()) {
        inLevel->SaveEvent().Subscribe(this, &InGameTimeProvider::SaveTotal);
    }
}

void InGameTimeProvider::OnFrame()
{
    // The cap bounds one frame's share: a frame of 0.016 s adds 0.016, a stall of 3 s adds only
    // 0.1.
    const double step = std::min(static_cast<double>(engine::Time::UnscaledDeltaTime()), MaxFrameSeconds);
    _totalInGameTime += step;
    _sessionInGameTime += step;
    _unsavedSeconds += step;
    // At the capped step of 0.1 s this is reached after about 50 frames.
    if (_unsavedSeconds >= SaveInterval) {
        SaveTotal();
    }
}

void InGameTimeProvider::OnSessionEnd()
{
    SaveTotal();
}

// Resets the count for every trigger, so the next timed save comes a full SaveInterval after the
// latest save of whatever kind.
void InGameTimeProvider::SaveTotal()
{
    _unsavedSeconds = 0.0;
    Save(true);
}

}  // namespace TeskWorks::Analytics
