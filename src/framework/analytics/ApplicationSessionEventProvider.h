#pragma once
// ApplicationSessionEventProvider: turns the application's pause, focus and quit
// notifications into session starts and ends. A session starts before the first frame
// and on every return to the foreground; it ends when the application goes to the
// background, loses focus or quits. A return less than 180 s of real time after the last
// end continues that session (wasPaused true); a later one begins a new session.
// Paired notifications (pause with focus loss, resume with focus gain) give one end or
// one start, since both paths check whether a session is running.

#include "common/Singleton.h"
#include "engine/core/Event.h"

namespace TeskWorks {

class ApplicationSessionEventProvider : public Singleton<ApplicationSessionEventProvider> {
public:
    static constexpr float PauseGraceSeconds = 180.0f;

    // A session began; true when it continues one that ended less than 180 s before.
    engine::Event<bool> SessionStartEvent;
    // The session ended.
    engine::Event<> SessionEndEvent;

    bool IsInSession() const { return _isInSession; }

    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;

private:
    void StartSession();
    void EndSession();
    bool IsPaused() const;

    float _closeTime = 0.0f;
    bool _isInSession = false;
};

}  // namespace TeskWorks
