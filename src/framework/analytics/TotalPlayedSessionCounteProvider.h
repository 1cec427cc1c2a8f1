#pragma once
// TotalPlayedSessionCounteProvider: counts the launches of the application (persisted
// as "_playedSessionsCount") and raises FirstRunEvent on the very first one. The count
// goes up before the first frame and is saved at once. A launch that finds a stored
// count (even one too damaged to read, which then starts again from 0) is no first run:
// FirstRunEvent goes out once per store, ever.

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "framework/persistence/SerializableComponent.h"

namespace TeskWorks::Analytics {

class TotalPlayedSessionCounteProvider
    : public Serialization::SerializableComponent<Singleton<TotalPlayedSessionCounteProvider>> {
public:
    engine::Event<> FirstRunEvent;

    int SessionsPlayed() const { return _playedSessionsCount; }
    bool IsFirstRun() const { return _isFirstRun; }

    void OnStart() override;

protected:
    void ReflectFields(engine::Fields& f) override;

private:
    int _playedSessionsCount = 0;
    bool _isFirstRun = false;
};

}  // namespace TeskWorks::Analytics
