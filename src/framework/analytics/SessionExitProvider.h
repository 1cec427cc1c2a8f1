#pragma once
// SessionExitProvider: remembers where the player was (in a level or in the menu) and
// what last happened (an interstitial, a won or a lost level, and how long before the
// session end). A session end stores the record ("_sessionExitDataJson") and logs it;
// the next session start drops it after a short pause (the record in memory goes on,
// with what happened while away), or raises SessionExitAnalyticEvent with it.

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/analytics/SessionExitData.h"
#include "framework/persistence/SerializableComponent.h"

#include <optional>
#include <string>

namespace TeskWorks {
class ApplicationSessionEventProvider;
class IAdsManager;
}  // namespace TeskWorks

namespace TeskWorks::Analytics {

class UserDataProvider;

class SessionExitProvider : public Serialization::SerializableComponent<Singleton<SessionExitProvider>> {
public:
    static constexpr const char* MenuLocation = "Menu";
    static constexpr const char* InGameLocation = "InGame";
    static constexpr const char* AdHappened = "IAd";
    static constexpr const char* WinHappened = "Win";
    static constexpr const char* LoseHappened = "Lose";

    // The record of a finished session, at the next new session's start.
    engine::Event<SessionExitData> SessionExitAnalyticEvent;

    const SessionExitData& CurrentSessionExitData() const { return _sessionExitData; }

protected:
    void OnCreate() override;
    // Persisted: "_sessionExitDataJson".
    void ReflectFields(engine::Fields& f) override;

private:
    void OnInterstitialShown(const std::string& placement);
    void OnLevelStart(int levelIndex);
    void OnLevelCompleted(int levelIndex);
    void OnLevelFail(int levelIndex);
    void OnSessionStart(bool wasPaused);
    void OnSessionEnd();

    SessionExitData _sessionExitData;
    std::optional<std::string> _sessionExitDataJson = std::string();
    float _happenTime = 0.0f;
    engine::Ref<UserDataProvider> _userDataProvider;
    engine::Ref<IAdsManager> _adsManager;
    engine::Ref<ApplicationSessionEventProvider> _sessionEventProvider;
};

}  // namespace TeskWorks::Analytics
