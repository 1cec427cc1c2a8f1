#include "framework/analytics/TotalPlayedSessionCounteProvider.h"

#include "engine/prefs/Preferences.h"
#include "framework/analytics/Counting.h"

namespace TeskWorks::Analytics {

void TotalPlayedSessionCounteProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_playedSessionsCount", _playedSessionsCount);
}

void TotalPlayedSessionCounteProvider::OnStart()
{
    const int previous = _playedSessionsCount;
    // Only this component writes under its key, and it does so below: a text there was
    // left by an earlier launch.
    const bool launchedBefore = engine::Preferences::HasKey(SerializationSettings().Key());
    CountOne(_playedSessionsCount);
    if (previous == 0 && !launchedBefore) {
        _isFirstRun = true;
        FirstRunEvent.Raise();
    }
    Save(true);
}

}  // namespace TeskWorks::Analytics
