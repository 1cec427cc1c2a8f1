/*
 * Reduces pause, focus and quit notifications to a single running flag, and raises a start or end
 * event only when that flag changes.
 */
#include "framework/analytics/ApplicationSessionEventProvider.h"

#include "engine/scene/Time.h"

namespace TeskWorks {

void ApplicationSessionEventProvider::OnStart()
{
    if (!_isInSession) {
        _isInSession = true;
        SessionStartEvent.Raise(false);
    }
}

void ApplicationSessionEventProvider::OnAppPause(bool paused)
{
    if (paused) {
        EndSession();
    } else {
        StartSession();
    }
}

void ApplicationSessionEventProvider::OnAppFocus(bool focused)
{
    if (focused) {
        StartSession();
    } else {
        EndSession();
    }
}

void ApplicationSessionEventProvider::OnAppQuit()
{
    Singleton::OnAppQuit();
    EndSession();
}

void ApplicationSessionEventProvider::StartSession()
{
    const bool wasPaused = IsPaused();
    if (!_isInSession) {
        _isInSession = true;
        SessionStartEvent.Raise(wasPaused);
    }
}

void ApplicationSessionEventProvider::EndSession()
{
    if (!_isInSession) {
        return;
    }
    // Time and flag are set before the event, so a handler already sees the session as ended.
    _closeTime = engine::Time::RealTime();
    _isInSession = false;
    SessionEndEvent.Raise();
}

bool ApplicationSessionEventProvider::IsPaused() const
{
    // Zero means no session has ended yet. After an end at 100 s, a return at 250 s continues the
    // session, while one at 280 s, exactly 180 s later, starts a new one.
    return _closeTime != 0.0f && engine::Time::RealTime() - _closeTime < PauseGraceSeconds;
}

}  // namespace TeskWorks
