/*
 * Tracks the player's location and the latest notable happening, so that a session's end can be
 * described when the next one begins. Level and advertising events update the record in memory;
 * OnSessionEnd completes and stores it, and OnSessionStart takes the stored text and raises the
 * event for a new session. The record in memory is not reset in between, so within a launch old
 * values stay until an event replaces them.
 */
#include "framework/analytics/SessionExitProvider.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "common/GameSignals.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/StoredSessionRecord.h"
#include "framework/analytics/UserDataProvider.h"

namespace TeskWorks::Analytics {

void SessionExitProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_sessionExitDataJson", _sessionExitDataJson);
}

void SessionExitProvider::OnCreate()
{
    SerializableComponent::OnCreate();
    _userDataProvider = UserDataProvider::Instance();
    _adsManager = engine::Ref<IAdsManager>(DebugAdsManager::Instance());
    if (IAdsManager* ads = _adsManager.Get()) {
        ads->InterstitialShownEvent().Subscribe(this, &SessionExitProvider::OnInterstitialShown);
    }
    GameSignals& signals = GameSignals::Of(GetRuntime());
    signals.LevelStartEvent.Subscribe(this, &SessionExitProvider::OnLevelStart);
    signals.LevelCompletedEvent.Subscribe(this, &SessionExitProvider::OnLevelCompleted);
    signals.LevelFailEvent.Subscribe(this, &SessionExitProvider::OnLevelFail);
    _sessionEventProvider = ApplicationSessionEventProvider::Instance();
    if (ApplicationSessionEventProvider* sessions = _sessionEventProvider.Get()) {
        sessions->SessionStartEvent.Subscribe(this, &SessionExitProvider::OnSessionStart);
        sessions->SessionEndEvent.Subscribe(this, &SessionExitProvider::OnSessionEnd);
    }
}

// Leaves the location alone, as an interstitial does not move the player between level and menu.
void SessionExitProvider::OnInterstitialShown(const std::string&)
{
    _sessionExitData.whatHappened = AdHappened;
    _happenTime = engine::Time::UnscaledTime();
}

// A start changes only the location: the last happening and its time still describe what came
// before this level.
void SessionExitProvider::OnLevelStart(int)
{
    _sessionExitData.location = InGameLocation;
}

void SessionExitProvider::OnLevelCompleted(int)
{
    _sessionExitData.location = MenuLocation;
    _sessionExitData.whatHappened = WinHappened;
    _happenTime = engine::Time::UnscaledTime();
}

void SessionExitProvider::OnLevelFail(int)
{
    _sessionExitData.location = MenuLocation;
    _sessionExitData.whatHappened = LoseHappened;
    _happenTime = engine::Time::UnscaledTime();
}

void SessionExitProvider::OnSessionEnd()
{
    const UserDataProvider* user = _userDataProvider.Get();
    _sessionExitData.cohorts = user != nullptr ? user->Cohorts() : 0;
    // The zero-based index of the level being played (0 while there is none).
    _sessionExitData.currentLevel = GameSignals::Of(GetRuntime()).CurrentLevelNumber() - 1;
    // The cast drops the fraction: a win at 30.0 and an end at 42.7 give 12. Before any happening
    // _happenTime is 0, so the result is then the clock's own reading.
    _sessionExitData.happenedAgo = static_cast<int>(engine::Time::UnscaledTime() - _happenTime);
    StoreSessionRecord(*this, _sessionExitDataJson, _sessionExitData);
    // The text can be dereferenced without a check because StoreSessionRecord has just assigned
    // it.
    engine::Log::Info("SessionExitProvider  OnSessionEnd{}", *_sessionExitDataJson);
}

void SessionExitProvider::OnSessionStart(bool wasPaused)
{
    TakeStoredSessionRecord<SessionExitData>(
        *this, _sessionExitDataJson,
        {"SessionExitProvider", "_sessionExitDataJson", "a session exit record", "it is not reported"},
        [&](SessionExitData record) {
            // Refers to the field itself, which keeps its text until this callback returns; the
            // log lines therefore show the record as stored, without the dashes filled in below.
            const std::string& stored = *_sessionExitDataJson;
            // Only the local copy is changed. A session that ended before any level or advertising
            // event has both texts empty and is reported with "-" for each.
            if (record.location.empty()) record.location = "-";
            if (record.whatHappened.empty()) record.whatHappened = "-";
            if (wasPaused) {
                // The record in memory goes on: it holds what happened while away too.
                engine::Log::Info("SessionExitProvider  OnSessionStart Was Paused: {}", stored);
            } else {
                engine::Log::Info("SessionExitProvider  OnSessionStart Start again: {}", stored);
                // Raised before the field is emptied and saved, so subscribers run while the
                // stored text is still there.
                SessionExitAnalyticEvent.Raise(record);
            }
        });
}

}  // namespace TeskWorks::Analytics
