/*
 * Derives the launch count and the first-run flag from one persisted number.
 */
#include "framework/analytics/TotalPlayedSessionCounteProvider.h"

#include "framework/analytics/Counting.h"

namespace TeskWorks::Analytics {

void TotalPlayedSessionCounteProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_playedSessionsCount", _playedSessionsCount);
}

void TotalPlayedSessionCounteProvider::OnStart()
{
    // Read before counting, because a first launch is recognised by the old value 0.
    const int previous = _playedSessionsCount;
    CountOne(_playedSessionsCount);
    if (previous == 0) {
        // Set before the event, so handlers already see IsFirstRun() as true.
        _isFirstRun = true;
        FirstRunEvent.Raise();
    }
    Save(true);
}

}  // namespace TeskWorks::Analytics
