/*
 * Counts what happens during a launch in a record in memory, and passes a stored copy of it from
 * one session to the next. Advertising and level events raise the counters directly; OnSessionEnd
 * adds the cohort and the times, then stores the whole record as text. OnSessionStart uses up that
 * text and never writes it back into memory.
 */
#include "framework/analytics/SessionDataProvider.h"

#include "common/GameSignals.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/Counting.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/StoredSessionRecord.h"
#include "framework/analytics/UserDataProvider.h"

namespace TeskWorks::Analytics {

void SessionDataProvider::ReflectFields(engine::Fields& f)
{
    f.Persisted("_sessionDataJson", _sessionDataJson);
}

void SessionDataProvider::OnCreate()
{
    SerializableComponent::OnCreate();
    _userDataProvider = UserDataProvider::Instance();
    _inLevelTimeProvider = InLevelTimeProvider::Instance();
    _inGameTimeProvider = InGameTimeProvider::Instance();
    _adsManager = engine::Ref<IAdsManager>(DebugAdsManager::Instance());
    _sessionEventProvider = ApplicationSessionEventProvider::Instance();
    // The launch starts counting from zero. The previous session's numbers stay apart, in
    // _sessionDataJson, until OnSessionStart takes them.
    _sessionData = SessionData{};
    if (IAdsManager* ads = _adsManager.Get()) {
        ads->InterstitialShownEvent().Subscribe(this, &SessionDataProvider::OnInterstitialShown);
        ads->RewardedVideoShownEvent().Subscribe(this, &SessionDataProvider::OnRewardedVideoShown);
        ads->RewardedVideoClosedEvent().Subscribe(this, &SessionDataProvider::OnRewardedVideoClosed);
    }
    GameSignals::Of(GetRuntime()).LevelCompletedEvent.Subscribe(this, &SessionDataProvider::OnLevelCompleted);
    if (ApplicationSessionEventProvider* sessions = _sessionEventProvider.Get()) {
        sessions->SessionStartEvent.Subscribe(this, &SessionDataProvider::OnSessionStart);
        sessions->SessionEndEvent.Subscribe(this, &SessionDataProvider::OnSessionEnd);
    }
}

void SessionDataProvider::OnInterstitialShown(const std::string&)
{
    CountOne(_sessionData.interstitialImpressionCount);
}

void SessionDataProvider::OnRewardedVideoShown(const std::string&)
{
    CountOne(_sessionData.rvImpressionCount);
}

// Impressions are counted when a video is shown, completions only here and only with a reward:
// three videos shown and one of them closed early give 3 impressions and 2 completions.
void SessionDataProvider::OnRewardedVideoClosed(const std::string&, bool isRewarded)
{
    if (isRewarded) {
        CountOne(_sessionData.rvCompletedCount);
    }
}

void SessionDataProvider::OnLevelCompleted(int)
{
    CountOne(_sessionData.levelsCompleted);
}

void SessionDataProvider::OnSessionEnd()
{
    const UserDataProvider* user = _userDataProvider.Get();
    _sessionData.cohorts = user != nullptr ? user->Cohorts() : 0;
    const InGameTimeProvider* inGame = _inGameTimeProvider.Get();
    // The times are launch totals, so they are assigned, not added: a session end at 40 seconds
    // and a later one at 100 store 100, not 140. A missing provider gives 0.
    _sessionData.sessionDuration = inGame != nullptr ? inGame->SessionInGameTime() : 0;
    const InLevelTimeProvider* inLevel = _inLevelTimeProvider.Get();
    _sessionData.sessionPlaytime = inLevel != nullptr ? inLevel->SessionPlaytime() : 0;
    // Has to come last, since the text is made from the record as it stands at this point.
    StoreSessionRecord(*this, _sessionDataJson, _sessionData);
}

void SessionDataProvider::OnSessionStart(bool wasPause)
{
    // The text is emptied whether or not the session is new, so a record is reported at most once.
    // With no stored text, as on a first launch, the callback does not run.
    TakeStoredSessionRecord<SessionData>(
        *this, _sessionDataJson,
        {"SessionDataProvider", "_sessionDataJson", "a session record", "the previous session is not reported"},
        [&](SessionData stored) {
            // A resumed session goes on with the record in memory: it is the stored one
            // and whatever happened while the application was away (a purchase, an
            // advertisement closing), which taking the stored one back would undo.
            if (!wasPause) {
                SessionDataUpdatedEvent.Raise(stored);
            }
        });
}

}  // namespace TeskWorks::Analytics
