#pragma once
// TimerUpdater: the scene-wide manager that advances running timers once per frame.
// Every scene in which a timer must run needs one (timers started without one stand
// still).
//
// Each frame: first the removal requests are carried out, then every timer registered
// at that moment is advanced in registration order, with the unscaled frame time if it
// is time-scale independent, else the scaled one. A timer registered during the pass is
// first advanced in the next frame; one that completes or is paused stays listed until
// the next frame's removal step.

#include "common/Singleton.h"
#include "framework/timers/TeskTimer.h"

#include <vector>

namespace TeskWorks {

class TimerUpdater : public common::Singleton<TimerUpdater> {
public:
    TimerUpdater();

    // Appends the timer unless it is listed, and withdraws a pending removal request.
    void RegisterTimer(const TeskTimer& teskTimer);
    // Asks for the timer's removal at the start of the next frame.
    void UnregisterTimer(const TeskTimer& teskTimer);

    // The running timers, in registration order, and the pending removal requests.
    const std::vector<TeskTimer>& Timers() const { return _timers; }
    const std::vector<TeskTimer>& RemoveTimerRequests() const { return _removeTimerRequests; }

    // The update pass: removal requests first, then every listed timer advances once.
    void OnFrame() override;

private:
    std::vector<TeskTimer> _timers;
    std::vector<TeskTimer> _removeTimerRequests;
};

}  // namespace TeskWorks
