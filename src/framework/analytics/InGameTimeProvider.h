#pragma once
// InGameTimeProvider: time the application has run, over all launches (persisted as
// "_totalInGameTime") and for this launch. Each frame adds its unscaled length, at most
// 0.1 s, so a stall adds little and time in the background adds nothing. The total is
// saved at every session end, whenever the in-level total is saved (so the stored
// lifetime total never falls below its in-level part), and after every SaveInterval of
// play, so a killed process loses at most that much of it.

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "framework/persistence/SerializableComponent.h"

namespace TeskWorks {
class ApplicationSessionEventProvider;
}

namespace TeskWorks::Analytics {

class InLevelTimeProvider;

class InGameTimeProvider : public Serialization::SerializableComponent<Singleton<InGameTimeProvider>> {
public:
    // The longest step one frame adds.
    static constexpr double MaxFrameSeconds = 0.1;
    // Seconds of in-game time between two saves at the latest.
    static constexpr double SaveInterval = 5.0;

    // Whole seconds, truncated.
    int TotalInGameTime() const { return static_cast<int>(_totalInGameTime); }
    int SessionInGameTime() const { return static_cast<int>(_sessionInGameTime); }

    void OnFrame() override;

protected:
    void OnCreate() override;
    void ReflectFields(engine::Fields& f) override;

private:
    void OnSessionEnd();
    void SaveTotal();

    double _totalInGameTime = 0.0;
    double _sessionInGameTime = 0.0;
    double _unsavedSeconds = 0.0;
    engine::Ref<ApplicationSessionEventProvider> _sessionEventProvider;
    engine::Ref<InLevelTimeProvider> _inLevelTimeProvider;
};

}  // namespace TeskWorks::Analytics
