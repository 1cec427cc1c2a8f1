#pragma once
// InGameTimeProvider: time the application has run, over all launches (persisted as
// "_totalInGameTime") and for this launch. Each frame adds its unscaled length, at most
// 0.1 s, so a stall adds little and time in the background adds nothing. The total is
// saved at every session end.

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "framework/persistence/SerializableComponent.h"

namespace TeskWorks {
class ApplicationSessionEventProvider;
}

namespace TeskWorks::Analytics {

class InGameTimeProvider : public Serialization::SerializableComponent<Singleton<InGameTimeProvider>> {
public:
    // The longest step one frame adds.
    static constexpr double MaxFrameSeconds = 0.1;

    // Whole seconds, truncated.
    int TotalInGameTime() const { return static_cast<int>(_totalInGameTime); }
    int SessionInGameTime() const { return static_cast<int>(_sessionInGameTime); }

    void OnFrame() override;

protected:
    void OnCreate() override;
    void ReflectFields(engine::Fields& f) override;

private:
    void OnSessionEnd();

    double _totalInGameTime = 0.0;
    double _sessionInGameTime = 0.0;
    engine::Ref<ApplicationSessionEventProvider> _sessionEventProvider;
};

}  // namespace TeskWorks::Analytics
