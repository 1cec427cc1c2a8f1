/*
 * Gathers player statistics from ad, purchase, calendar, level and session sources and hands them
 * on as typed key-value events. OnCreate finds the sources and subscribes to them; the handlers
 * write current totals into one shared bag, _analyticsParameters, which the static AddUserData
 * overloads also fill through the registered instance. DispatchUserDataUpdatedEvent applies the
 * cooldown, SendPending stamps the time and adds the in-game time, and DispatchAnalyticsParams
 * raises one event per value before the bag is emptied. OnSessionEnd goes straight to SendPending.
 * OnCreate has to run before OnStart, because it clears the bag that OnStart fills.
 */
#include "framework/analytics/UserDataProvider.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "common/GameSignals.h"
#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/CalendarDaysVisitedProvider.h"
#include "framework/analytics/IAPUsageAnalyticsProvider.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/TotalPlayedSessionCounteProvider.h"
#include "framework/analytics/UserDataKeys.h"

#include <cmath>

namespace TeskWorks::Analytics {
namespace {
// Seconds between OnCreate and the subscription to the level signals; a level result raised
// earlier does not reach the handlers here.
constexpr float LevelSubscriptionDelay = 0.2f;
}

// Only these four references can be authored. The in-level time, in-game time and session
// references are set in OnCreate alone.
void UserDataProvider::Reflect(engine::Fields& f)
{
    f("_iapUsageAnalyticsProvider", _iapUsageAnalyticsProvider)("_totalPlayedSessionCounteProvider",
                                                                _totalPlayedSessionCounteProvider)(
        "_adUsageAnalyticsProvider", _adUsageAnalyticsProvider)("_calendarDaysVisitedProvider",
                                                                _calendarDaysVisitedProvider);
}

void UserDataProvider::OnCreate()
{
    Singleton::OnCreate();
    // An authored reference wins; the lookup on this object runs only for an empty one.
    if (!_iapUsageAnalyticsProvider) _iapUsageAnalyticsProvider = GetComponent<IAPUsageAnalyticsProvider>();
    // Falls back to the registered instance, unlike its neighbours, which look for a component on
    // this object.
    if (!_totalPlayedSessionCounteProvider) {
        _totalPlayedSessionCounteProvider = TotalPlayedSessionCounteProvider::Instance();
    }
    if (!_adUsageAnalyticsProvider) _adUsageAnalyticsProvider = GetComponent<AdUsageAnalyticsProvider>();
    if (!_calendarDaysVisitedProvider) _calendarDaysVisitedProvider = GetComponent<CalendarDaysVisitedProvider>();
    _analyticsParameters.Clear();
    // Looked up once and not retried: if there is no instance at this point, the reference stays
    // empty and the matching time is sent as 0.
    _inLevelTimeProvider = InLevelTimeProvider::Instance();
    _inGameTimeProvider = InGameTimeProvider::Instance();
    if (AdUsageAnalyticsProvider* ads = _adUsageAnalyticsProvider.Get()) {
        ads->FSImpressionEvent.Subscribe(this, &UserDataProvider::OnFSImpression);
        ads->RVImpressionEvent.Subscribe(this, &UserDataProvider::OnRVImpression);
        ads->RVRewardedEvent.Subscribe(this, &UserDataProvider::OnRVRewarded);
    }
    StartRoutine(SubscribeToLevelsLater());
    if (IAPUsageAnalyticsProvider* iap = _iapUsageAnalyticsProvider.Get()) {
        iap->IAPPurchasedEvent.Subscribe(this, &UserDataProvider::OnIapPurchased);
    }
    if (CalendarDaysVisitedProvider* days = _calendarDaysVisitedProvider.Get()) {
        days->UniqueDaysUpdatedEvent.Subscribe(this, &UserDataProvider::OnUniqueDaysUpdated);
    }
    // Runs independently of the time scale, as the cooldown does by reading RealTime, so waiting
    // values still go out while game time is slowed or stopped.
    _repeatedlyDispatchTimer = TeskTimer(RepeatInterval, 0.0f, -1, 0.0f, /*isTimeScaleIndependent*/ true);
    // The callback holds a Ref rather than a raw this, so a step that fires when the provider can
    // no longer be resolved does nothing.
    engine::Ref<UserDataProvider> self(this);
    _repeatedlyDispatchTimer.OnRepeatStepComplete([self] {
        if (UserDataProvider* provider = self.Get()) provider->ResendCooldownTimeCollectedParams();
    });
    _repeatedlyDispatchTimer.Start();
    _sessionEventProvider = ApplicationSessionEventProvider::Instance();
    if (ApplicationSessionEventProvider* sessions = _sessionEventProvider.Get()) {
        sessions->SessionEndEvent.Subscribe(this, &UserDataProvider::OnSessionEnd);
    }
}

void UserDataProvider::OnDestroySpecific()
{
    _repeatedlyDispatchTimer.Reset();
}

engine::Coroutine UserDataProvider::SubscribeToLevelsLater()
{
    co_await engine::Wait::Seconds(LevelSubscriptionDelay);
    GameSignals& signals = GameSignals::Of(GetRuntime());
    signals.LevelCompletedEvent.Subscribe(this, &UserDataProvider::OnLevelCompleted);
    signals.LevelFailEvent.Subscribe(this, &UserDataProvider::OnLevelFailed);
}

// Only stores the values, without attempting a send; they leave with the first batch that goes
// out.
void UserDataProvider::OnStart()
{
    const TotalPlayedSessionCounteProvider* launches = _totalPlayedSessionCounteProvider.Get();
    _analyticsParameters.AddInt(UserDataKeys::TotalSessionCountKey,
                                launches != nullptr ? launches->SessionsPlayed() : 0);
    _analyticsParameters.AddInt(UserDataKeys::CohortKey, Cohorts());
}

// Dereferences the ad provider without a null check, as do the two handlers below: they are
// subscribed only when OnCreate found that provider.
void UserDataProvider::OnFSImpression()
{
    _analyticsParameters.AddInt(UserDataKeys::TotalFSImpressionKey, _adUsageAnalyticsProvider->TotalFSImpression());
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::OnRVImpression()
{
    _analyticsParameters.AddInt(UserDataKeys::TotalRVImpressionKey, _adUsageAnalyticsProvider->TotalRVImpression());
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::OnRVRewarded()
{
    _analyticsParameters.AddInt(UserDataKeys::TotalRVCompletedKey, _adUsageAnalyticsProvider->TotalRVCompleted());
    DispatchUserDataUpdatedEvent();
}

// Amount and currency are both stored before the single send attempt, so they travel in the same
// batch.
void UserDataProvider::OnIapPurchased()
{
    const IAPUsageAnalyticsProvider& iap = *_iapUsageAnalyticsProvider;
    _analyticsParameters.AddFloat(UserDataKeys::TotalIAPSpentKey, iap.TotalIAPSpent());
    _analyticsParameters.AddString(UserDataKeys::CurrencyCodeKey, iap.CurrencyCode().value_or(""));
    DispatchUserDataUpdatedEvent();
}

// Makes no send attempt of its own; the value waits for another change, the timer or the session
// end.
void UserDataProvider::OnUniqueDaysUpdated()
{
    _analyticsParameters.AddInt(UserDataKeys::UniqueDaysKey, _calendarDaysVisitedProvider->DaysVisited());
}

// The incoming index is zero-based: completing index 0, the first level, stores 2.
void UserDataProvider::OnLevelCompleted(int levelIndex)
{
    // The one-based number of the level played next.
    _analyticsParameters.AddInt(UserDataKeys::CurrentLevelKey, levelIndex + 2);
    const InLevelTimeProvider* inLevel = _inLevelTimeProvider.Get();
    _analyticsParameters.AddInt(UserDataKeys::TotalInLevelTime, inLevel != nullptr ? inLevel->TotalInLevelTime() : 0);
    DispatchUserDataUpdatedEvent();
}

// Updates only the time spent in levels, since a failed level does not change which one is played
// next.
void UserDataProvider::OnLevelFailed(int)
{
    const InLevelTimeProvider* inLevel = _inLevelTimeProvider.Get();
    _analyticsParameters.AddInt(UserDataKeys::TotalInLevelTime, inLevel != nullptr ? inLevel->TotalInLevelTime() : 0);
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::OnCoinUpdated(int coins)
{
    _analyticsParameters.AddInt(UserDataKeys::CurrentMoneyKey, CurrentMoney());
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::OnSessionEnd()
{
    if (!_analyticsParameters.IsEmpty()) {
        SendPending(engine::Time::RealTime());
    }
}

void UserDataProvider::ResendCooldownTimeCollectedParams()
{
    // SendPending adds the in-game time to any bag, so without this check an idle player would
    // cause a batch holding that one value at timer steps.
    if (!_analyticsParameters.IsEmpty()) {
        DispatchUserDataUpdatedEvent();
    }
}

template <class Put>
void UserDataProvider::CheckInstanceAndDispatch(const Put& put)
{
    if (UserDataProvider* instance = Instance()) {
        put(instance->_analyticsParameters);
        instance->DispatchUserDataUpdatedEvent();
    }
}

void UserDataProvider::AddUserData(const std::string& key, int value)
{
    CheckInstanceAndDispatch([&](AnalyticsParameters& p) { p.AddInt(key, value); });
}
void UserDataProvider::AddUserData(const std::string& key, float value)
{
    // Checked before the instance lookup, so the warning appears even when no provider is
    // registered.
    if (!std::isfinite(value)) {
        engine::Log::Warning("UserDataProvider: the user value '{}' is {}, which is no number a back end can take; "
                             "it is not sent",
                             key, value);
        return;
    }
    CheckInstanceAndDispatch([&](AnalyticsParameters& p) { p.AddFloat(key, value); });
}
void UserDataProvider::AddUserData(const std::string& key, bool value)
{
    CheckInstanceAndDispatch([&](AnalyticsParameters& p) { p.AddBool(key, value); });
}
// Callers must pass a real std::string: a string literal converts to bool in preference to
// std::string and would pick the bool overload.
void UserDataProvider::AddUserData(const std::string& key, const std::string& value)
{
    CheckInstanceAndDispatch([&](AnalyticsParameters& p) { p.AddString(key, value); });
}

void UserDataProvider::DispatchUserDataUpdatedEvent()
{
    const float now = engine::Time::RealTime();
    // The comparison is strict. After a send at 10.0 s, a change at 11.5 s stays in the bag (1.5
    // is not above 2), one at exactly 12.0 s does too, and an attempt at 13.0 s sends. The
    // previous time starts at 0, so attempts also wait while the clock reads 2 s or less.
    if (!(now - _previousDispatchTime > DispatchCooldownDuration)) {
        return;
    }
    SendPending(now);
}

void UserDataProvider::SendPending(float now)
{
    // Stamped before the events are raised, so a handler that calls AddUserData meets the cooldown
    // instead of starting a second send inside this one.
    _previousDispatchTime = now;
    const InGameTimeProvider* inGame = _inGameTimeProvider.Get();
    _analyticsParameters.AddInt(UserDataKeys::TotalInGameTimeKey, inGame != nullptr ? inGame->TotalInGameTime() : 0);
    DispatchAnalyticsParams();
    _analyticsParameters.Clear();
}

void UserDataProvider::DispatchAnalyticsParams()
{
    // A copy: a handler may add user data while the batch goes out.
    const AnalyticsParameters batch = _analyticsParameters;
    // Values leave grouped by type, not in the order they were added: after a purchase the amount,
    // a float, is raised before the currency code, a string.
    batch.IterateOverInts(
        [this](const std::string& key, const int& value) { UserDataIntUpdatedEvent.Raise(key, value); });
    batch.IterateOverFloats(
        [this](const std::string& key, const float& value) { UserDataFloatUpdatedEvent.Raise(key, value); });
    batch.IterateOverBools(
        [this](const std::string& key, const bool& value) { UserDataBoolUpdatedEvent.Raise(key, value); });
    batch.IterateOverStrings(
        [this](const std::string& key, const std::string& value) { UserDataStringUpdatedEvent.Raise(key, value); });
}

}  // namespace TeskWorks::Analytics
