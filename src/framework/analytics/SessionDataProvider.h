#pragma once
// SessionDataProvider: the record of the current session — levels completed and the
// advertising impressions, plus the launch's in-game and in-level time at the session
// end. A session end stores the record ("_sessionDataJson"); the next session start
// drops the stored copy when it continues the same session (a short pause: the record
// in memory goes on, with what happened while away), or reports it through
// SessionDataUpdatedEvent. The counters are not reset within a launch, so a
// record covers every session of the launch up to its end.

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/analytics/SessionData.h"
#include "framework/persistence/SerializableComponent.h"

#include <optional>
#include <string>

namespace TeskWorks {
class ApplicationSessionEventProvider;
class IAdsManager;
}  // namespace TeskWorks

namespace TeskWorks::Analytics {

class InGameTimeProvider;
class InLevelTimeProvider;
class UserDataProvider;

class SessionDataProvider : public Serialization::SerializableComponent<Singleton<SessionDataProvider>> {
public:
    // The record of a finished session, reported at the next new session's start.
    engine::Event<SessionData> SessionDataUpdatedEvent;

    const SessionData& CurrentSessionData() const { return _sessionData; }

protected:
    void OnCreate() override;
    // Persisted: "_sessionDataJson".
    void ReflectFields(engine::Fields& f) override;

private:
    void OnInterstitialShown(const std::string& placement);
    void OnRewardedVideoShown(const std::string& placement);
    void OnRewardedVideoClosed(const std::string& placement, bool isRewarded);
    void OnLevelCompleted(int levelIndex);
    void OnSessionStart(bool wasPause);
    void OnSessionEnd();

    engine::Ref<UserDataProvider> _userDataProvider;
    engine::Ref<InLevelTimeProvider> _inLevelTimeProvider;
    engine::Ref<InGameTimeProvider> _inGameTimeProvider;
    engine::Ref<IAdsManager> _adsManager;
    engine::Ref<ApplicationSessionEventProvider> _sessionEventProvider;
    std::optional<std::string> _sessionDataJson = std::string();
    SessionData _sessionData;
};

}  // namespace TeskWorks::Analytics
