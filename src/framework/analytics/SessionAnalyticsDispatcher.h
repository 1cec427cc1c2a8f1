#pragma once
// SessionAnalyticsDispatcher: the session events for its session listeners — "FirstRun"
// (the cohort set) on the very first launch, "Session" (the common set and the finished
// session's counters) when a new session reports the previous one, "EED" when the
// session's placement list first fills and "XED" with the previous session's last
// placements (the common set and "Last", "PreLast", "PrePreLast", "Concat2", "Concat3").

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/EventDistributionInfo.h"
#include "framework/analytics/ISessionAnalyticsListener.h"
#include "framework/analytics/SessionData.h"

#include <memory>

namespace TeskWorks::Analytics {

class CommonAnalyticsParamHelper;
class EventDistributionProvider;
class SessionDataProvider;
class TotalPlayedSessionCounteProvider;

class SessionAnalyticsDispatcher : public AbstractAnalyticsDispatcher<ISessionAnalyticsListener> {
public:
    // Authored: "_commonAnalyticsParamHelper".
    void Reflect(engine::Fields& f) override;

protected:
    void OnCreate() override;

private:
    void OnFirstRun();
    void OnSessionDataUpdated(const SessionData& record);
    void OnEntryEventHandler(const EventDistributionInfo& info);
    void OnExitEventHandler(const EventDistributionInfo& info);
    std::shared_ptr<AnalyticsParameters> EventDistributionParams(const EventDistributionInfo& info) const;
    std::shared_ptr<AnalyticsParameters> CommonParams() const;

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;
    engine::Ref<TotalPlayedSessionCounteProvider> _totalPlayedSessionCounteProvider;
    engine::Ref<EventDistributionProvider> _eventDistributionProvider;
    engine::Ref<SessionDataProvider> _sessionDataProvider;
};

}  // namespace TeskWorks::Analytics
