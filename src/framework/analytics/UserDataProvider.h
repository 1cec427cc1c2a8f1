#pragma once
// UserDataProvider: collects changes of the player's lifetime facts under the user-data
// keys and sends them in batches, at most once every 2 s of real time: a change made
// within 2 s of a send waits (a key keeps only its latest value) for the next attempt —
// the next change, or the repeat timer every 3 s — and what still waits when the session
// ends goes out then, whatever the cooldown, so a quit loses nothing. Every send adds
// "TotalInGameTime". The cohort and the money balance have no source in this game: both
// are 0.
//
// Game code adds its own values through the static AddUserData operations; a float that
// is no finite number (NaN, an infinity), which no analytics back end can take, is
// refused with a warning.

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/analytics/AnalyticsParameters.h"
#include "framework/timers/TeskTimer.h"

#include <string>

namespace TeskWorks {
class ApplicationSessionEventProvider;
}

namespace TeskWorks::Analytics {

class AdUsageAnalyticsProvider;
class CalendarDaysVisitedProvider;
class IAPUsageAnalyticsProvider;
class InGameTimeProvider;
class InLevelTimeProvider;
class TotalPlayedSessionCounteProvider;

class UserDataProvider : public Singleton<UserDataProvider> {
public:
    static constexpr float DispatchCooldownDuration = 2.0f;
    static constexpr float RepeatInterval = 3.0f;

    engine::Event<std::string, int> UserDataIntUpdatedEvent;
    engine::Event<std::string, float> UserDataFloatUpdatedEvent;
    engine::Event<std::string, bool> UserDataBoolUpdatedEvent;
    engine::Event<std::string, std::string> UserDataStringUpdatedEvent;

    int Cohorts() const { return 0; }
    int CurrentMoney() const { return 0; }

    // Put a value into the registered instance's pending batch and attempt a send;
    // without a registered instance the value is dropped.
    static void AddUserData(const std::string& key, int value);
    static void AddUserData(const std::string& key, float value);
    static void AddUserData(const std::string& key, bool value);
    static void AddUserData(const std::string& key, const std::string& value);

    // The values waiting for the next send.
    const AnalyticsParameters& PendingParameters() const { return _analyticsParameters; }

    // Money has no source in this game; nothing calls this.
    void OnCoinUpdated(int coins);

    void OnStart() override;
    // Authored: "_iapUsageAnalyticsProvider", "_totalPlayedSessionCounteProvider",
    // "_adUsageAnalyticsProvider", "_calendarDaysVisitedProvider" (the object's own
    // components when left empty).
    void Reflect(engine::Fields& f) override;

protected:
    void OnCreate() override;
    void OnDestroySpecific() override;

private:
    engine::Coroutine SubscribeToLevelsLater();
    void OnFSImpression();
    void OnRVImpression();
    void OnRVRewarded();
    void OnIapPurchased();
    void OnUniqueDaysUpdated();
    void OnLevelCompleted(int levelIndex);
    void OnLevelFailed(int levelIndex);
    void ResendCooldownTimeCollectedParams();
    void OnSessionEnd();
    template <class Put>
    static void CheckInstanceAndDispatch(const Put& put);
    void DispatchUserDataUpdatedEvent();
    // Sends the pending values with "TotalInGameTime" now and empties the bag.
    void SendPending(float now);
    void DispatchAnalyticsParams();

    engine::Ref<IAPUsageAnalyticsProvider> _iapUsageAnalyticsProvider;
    engine::Ref<TotalPlayedSessionCounteProvider> _totalPlayedSessionCounteProvider;
    engine::Ref<AdUsageAnalyticsProvider> _adUsageAnalyticsProvider;
    engine::Ref<CalendarDaysVisitedProvider> _calendarDaysVisitedProvider;
    engine::Ref<InLevelTimeProvider> _inLevelTimeProvider;
    engine::Ref<InGameTimeProvider> _inGameTimeProvider;
    engine::Ref<ApplicationSessionEventProvider> _sessionEventProvider;
    AnalyticsParameters _analyticsParameters;
    float _previousDispatchTime = 0.0f;
    TeskTimer _repeatedlyDispatchTimer;
};

}  // namespace TeskWorks::Analytics
