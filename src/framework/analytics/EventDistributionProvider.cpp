/*
 * Keeps a sliding window of the session's latest placements and raises an event when it first
 * fills and another for the previous session's window. Session starts and ends arrive as events
 * from ApplicationSessionEventProvider. An end writes the window to a persisted text field, and
 * the next start takes that text back, so the report also works after a relaunch.
 */
#include "framework/analytics/EventDistributionProvider.h"

#include "engine/core/Random.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/StoredSessionRecord.h"

namespace TeskWorks::Analytics {

void EventDistributionProvider::ReflectFields(engine::Fields& f)
{
    f("_maxPlacementsCount", _maxPlacementsCount);
    f.Persisted("_distributionInfoJson", _distributionInfoJson);
    f.Method("AddTextRandomPlacement", [this] { AddTextRandomPlacement(); });
}

void EventDistributionProvider::OnCreate()
{
    SerializableComponent::OnCreate();
    _sessionEventProvider = ApplicationSessionEventProvider::Instance();
    // Without a session provider placements are still recorded, but nothing is stored, reported on
    // exit or cleared.
    if (ApplicationSessionEventProvider* sessions = _sessionEventProvider.Get()) {
        sessions->SessionStartEvent.Subscribe(this, &EventDistributionProvider::OnSessionStarted);
        sessions->SessionEndEvent.Subscribe(this, &EventDistributionProvider::OnSessionEnded);
    }
}

void EventDistributionProvider::AddPlacement(DistributionPlacements placement)
{
    auto& placements = _currentDistributionInfo.Placements();
    placements.push_back(placement);
    const int length = static_cast<int>(placements.size());
    // With a maximum of 3, adding 1, 5, 2 raises EntryEvent on the third; adding 4 then drops the
    // oldest and leaves 5, 2, 4. Each call adds one entry, so erasing one is enough to restore the
    // length.
    if (length == _maxPlacementsCount) {
        if (!_isEntryEventDispatched) {
            EntryEvent.Raise(_currentDistributionInfo);
            _isEntryEventDispatched = true;
        }
    } else if (length > _maxPlacementsCount) {
        placements.erase(placements.begin());
    }
}

void EventDistributionProvider::AddTextRandomPlacement()
{
    // The upper bound is excluded: the draw gives 0 to 5, None included.
    AddPlacement(static_cast<DistributionPlacements>(engine::Random::Int(0, 6)));
}

void EventDistributionProvider::OnSessionEnded()
{
    // The list in memory is left as it is, so a resumed session can go on with it.
    StoreSessionRecord(*this, _distributionInfoJson, _currentDistributionInfo);
}

void EventDistributionProvider::OnSessionStarted(bool wasPaused)
{
    TakeStoredSessionRecord<EventDistributionInfo>(*this, _distributionInfoJson,
                                                   {"EventDistributionProvider", "_distributionInfoJson",
                                                    "a placement list",
                                                    "the previous session's placements are not reported"},
                                                   [&](EventDistributionInfo stored) {
                                                       // A resumed session keeps its list in memory,
                                                       // placements made while away included.
                                                       if (!wasPaused) {
                                                           // The stored copy is reported, not the list in
                                                           // memory, which may hold placements made after the
                                                           // session ended.
                                                           ExitEvent.Raise(stored);
                                                           _currentDistributionInfo.Placements().clear();
                                                       }
                                                   });
    // Stands outside the callback, so a new session starts with an empty list and a fresh
    // EntryEvent even if the callback does not run.
    if (!wasPaused) {
        ResetEntryEvent();
    }
}

void EventDistributionProvider::ResetEntryEvent()
{
    _isEntryEventDispatched = false;
    _currentDistributionInfo.Placements().clear();
}

void EventDistributionProvider::DispatchEntryEvent()
{
    EntryEvent.Raise(_currentDistributionInfo);
}

}  // namespace TeskWorks::Analytics
