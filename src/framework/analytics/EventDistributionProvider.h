#pragma once
// EventDistributionProvider: the order of the placements (level start, completion,
// failure, rewarded video, interstitial) of the current session. The list keeps the
// latest _maxPlacementsCount entries (3 unless authored); EntryEvent goes out once a
// session, when the list first reaches that length. At a session end the list is stored
// ("_distributionInfoJson"); the next session start either goes on with the list in
// memory (a short pause; placements made while away stay in it) or reports the stored
// one through ExitEvent and begins an empty list.

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/analytics/EventDistributionInfo.h"
#include "framework/persistence/SerializableComponent.h"

#include <optional>
#include <string>

namespace TeskWorks {
class ApplicationSessionEventProvider;
}

namespace TeskWorks::Analytics {

class EventDistributionProvider : public Serialization::SerializableComponent<Singleton<EventDistributionProvider>> {
public:
    // The session's first placements, once they fill the list.
    engine::Event<EventDistributionInfo> EntryEvent;
    // The previous session's last placements, when a new session begins.
    engine::Event<EventDistributionInfo> ExitEvent;

    // Records one placement.
    void AddPlacement(DistributionPlacements placement);
    // Debug command: records a placement drawn uniformly from all six values.
    void AddTextRandomPlacement();

    const EventDistributionInfo& CurrentDistributionInfo() const { return _currentDistributionInfo; }
    int MaxPlacementsCount() const { return _maxPlacementsCount; }

protected:
    void OnCreate() override;
    // Authored: "_maxPlacementsCount"; persisted: "_distributionInfoJson"; method:
    // "AddTextRandomPlacement".
    void ReflectFields(engine::Fields& f) override;

private:
    void OnSessionStarted(bool wasPaused);
    void OnSessionEnded();
    void ResetEntryEvent();
    void DispatchEntryEvent();

    int _maxPlacementsCount = 3;
    EventDistributionInfo _currentDistributionInfo;
    std::optional<std::string> _distributionInfoJson = std::string();
    bool _isEntryEventDispatched = false;
    engine::Ref<ApplicationSessionEventProvider> _sessionEventProvider;
};

}  // namespace TeskWorks::Analytics
