/*
 * Turns the events of three providers into named analytics events for the session listeners.
 * OnCreate gathers the listeners, then subscribes; each handler builds a parameter set, wraps it
 * with its event name and passes the same event data to every listener. The distribution events
 * share one parameter builder, and all but the first-run event start from the common set.
 */
#include "framework/analytics/SessionAnalyticsDispatcher.h"

#include "engine/scene/Fields.h"
#include "framework/analytics/AnalyticsEventNames.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/SessionDataProvider.h"
#include "framework/analytics/TotalPlayedSessionCounteProvider.h"

namespace TeskWorks::Analytics {

void SessionAnalyticsDispatcher::Reflect(engine::Fields& f)
{
    f("_commonAnalyticsParamHelper", _commonAnalyticsParamHelper);
}

void SessionAnalyticsDispatcher::OnCreate()
{
    // Comes before the subscriptions, so that the listeners are known before an event can reach a
    // handler.
    FindListeners();
    _totalPlayedSessionCounteProvider = TotalPlayedSessionCounteProvider::Instance();
    _eventDistributionProvider = EventDistributionProvider::Instance();
    _sessionDataProvider = SessionDataProvider::Instance();
    // The counter raises FirstRunEvent once, from its OnStart, so the subscription has to exist by
    // then: one made later would miss the event for good. Each of the three providers may be
    // absent, which silences only its own events.
    if (TotalPlayedSessionCounteProvider* launches = _totalPlayedSessionCounteProvider.Get()) {
        launches->FirstRunEvent.Subscribe(this, &SessionAnalyticsDispatcher::OnFirstRun);
    }
    if (EventDistributionProvider* distribution = _eventDistributionProvider.Get()) {
        distribution->EntryEvent.Subscribe(this, &SessionAnalyticsDispatcher::OnEntryEventHandler);
        distribution->ExitEvent.Subscribe(this, &SessionAnalyticsDispatcher::OnExitEventHandler);
    }
    if (SessionDataProvider* sessions = _sessionDataProvider.Get()) {
        sessions->SessionDataUpdatedEvent.Subscribe(this, &SessionAnalyticsDispatcher::OnSessionDataUpdated);
    }
}

// Returns a new set at each call, so callers can add their own values without touching another
// event's. Without a helper the set is empty but never null, and the event still goes out.
std::shared_ptr<AnalyticsParameters> SessionAnalyticsDispatcher::CommonParams() const
{
    auto parameters = std::make_shared<AnalyticsParameters>();
    if (const CommonAnalyticsParamHelper* helper = CommonParamsHelper(_commonAnalyticsParamHelper)) {
        helper->AddCommonParams(*parameters);
    }
    return parameters;
}

void SessionAnalyticsDispatcher::OnFirstRun()
{
    // Leaves the event from inside its own raise, so this handler reports at most one first run.
    if (TotalPlayedSessionCounteProvider* launches = _totalPlayedSessionCounteProvider.Get()) {
        launches->FirstRunEvent.Unsubscribe(this, &SessionAnalyticsDispatcher::OnFirstRun);
    }
    auto parameters = std::make_shared<AnalyticsParameters>();
    if (const CommonAnalyticsParamHelper* helper = CommonParamsHelper(_commonAnalyticsParamHelper)) {
        // Only the cohort is added here, so this event does not go through CommonParams.
        helper->AddCohort(*parameters);
    }
    const AnalyticsEventData eventData(AnalyticsEventNames::FirstRunKey, parameters);
    ForEachListener([&](ISessionAnalyticsListener& listener) { listener.OnFirstRun(eventData); });
}

void SessionAnalyticsDispatcher::OnSessionDataUpdated(const SessionData& record)
{
    // The common set is gathered now, at report time, while the values added below come from the
    // record of the finished session.
    auto parameters = CommonParams();
    parameters->AddInt("SessionDuration", record.sessionDuration);
    parameters->AddInt("SessionPlaytime", record.sessionPlaytime);
    parameters->AddInt("LevelsCompleted", record.levelsCompleted);
    parameters->AddInt("MoneySpent", record.moneySpent);
    parameters->AddInt("MoneyEarned", record.moneyEarned);
    parameters->AddInt("InterstitialCount", record.interstitialImpressionCount);
    parameters->AddInt("RvImpressionCount", record.rvImpressionCount);
    parameters->AddInt("RvCompletedCount", record.rvCompletedCount);
    const AnalyticsEventData eventData(AnalyticsEventNames::SessionKey, parameters);
    ForEachListener([&](ISessionAnalyticsListener& listener) { listener.OnSessionDataUpdated(eventData); });
}

void SessionAnalyticsDispatcher::OnEntryEventHandler(const EventDistributionInfo& info)
{
    const AnalyticsEventData eventData(AnalyticsEventNames::EEDKey, EventDistributionParams(info));
    ForEachListener([&](ISessionAnalyticsListener& listener) { listener.OnEntryEventHandler(eventData); });
}

void SessionAnalyticsDispatcher::OnExitEventHandler(const EventDistributionInfo& info)
{
    const AnalyticsEventData eventData(AnalyticsEventNames::XEDKey, EventDistributionParams(info));
    ForEachListener([&](ISessionAnalyticsListener& listener) { listener.OnExitEventHandler(eventData); });
}

// Index 0 is the newest placement and higher ones go back in time: after A, B and C in that order,
// "Last" is C, "PreLast" is B and "PrePreLast" is A. The two concatenations cover the last two and
// the last three placements.
std::shared_ptr<AnalyticsParameters>
SessionAnalyticsDispatcher::EventDistributionParams(const EventDistributionInfo& info) const
{
    auto parameters = CommonParams();
    parameters->AddString("Last", info.GetByLastIndex(0));
    parameters->AddString("PreLast", info.GetByLastIndex(1));
    parameters->AddString("PrePreLast", info.GetByLastIndex(2));
    parameters->AddString("Concat2", info.ConcatLastPlacements(2));
    parameters->AddString("Concat3", info.ConcatLastPlacements(3));
    return parameters;
}

}  // namespace TeskWorks::Analytics
