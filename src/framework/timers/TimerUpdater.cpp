/*
 * Keeps two lists of timer handles: those being advanced and those waiting for removal.
 * Registering and unregistering can happen inside a timer's callback, so unregistering only queues
 * a request, which OnFrame carries out before its pass. The main list can therefore grow but not
 * shrink while it is walked.
 */
#include "framework/timers/TimerUpdater.h"

#include "engine/scene/Time.h"

#include <algorithm>

namespace TeskWorks {

TimerUpdater::TimerUpdater()
{
    _timers.reserve(5);
    _removeTimerRequests.reserve(5);
}

void TimerUpdater::RegisterTimer(const TeskTimer& teskTimer)
{
    if (std::find(_timers.begin(), _timers.end(), teskTimer) == _timers.end()) {
        _timers.push_back(teskTimer);
    }
    // Without this, a timer paused and resumed between two passes would be dropped by its old
    // request.
    auto request = std::find(_removeTimerRequests.begin(), _removeTimerRequests.end(), teskTimer);
    if (request != _removeTimerRequests.end()) {
        _removeTimerRequests.erase(request);
    }
}

void TimerUpdater::UnregisterTimer(const TeskTimer& teskTimer)
{
    if (std::find(_removeTimerRequests.begin(), _removeTimerRequests.end(), teskTimer) == _removeTimerRequests.end()) {
        _removeTimerRequests.push_back(teskTimer);
    }
}

void TimerUpdater::OnFrame()
{
    for (const TeskTimer& request : _removeTimerRequests) {
        auto listed = std::find(_timers.begin(), _timers.end(), request);
        if (listed != _timers.end()) {
            _timers.erase(listed);
        }
    }
    _removeTimerRequests.clear();

    const std::size_t count = _timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        TeskTimer timer = _timers[i];  // a copy: callbacks may register timers
        timer.Update(timer.IsTimeScaleIndependent() ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
    }
}

}  // namespace TeskWorks
