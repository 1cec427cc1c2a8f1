#pragma once
// InLevelTimeProvider: time spent inside levels — over all launches (persisted as
// "_totalInLevelTime"), for this launch, and for the current (or last) level. Time runs
// from a level start to its failure or completion, at most 0.1 s a frame; the level's
// duration stays until the next start, so readers of the ending event see it. The total
// is saved when a level ends. Every time adds up in double precision (a float total
// stops growing at about 140 h and drifts by several per cent long before); the stored
// total keeps its float text.

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "framework/persistence/SerializableComponent.h"

namespace TeskWorks {
class ApplicationSessionEventProvider;
}

namespace TeskWorks::Analytics {

class InLevelTimeProvider : public Serialization::SerializableComponent<Singleton<InLevelTimeProvider>> {
public:
    static constexpr double MaxFrameSeconds = 0.1;

    // Whole seconds, truncated.
    int TotalInLevelTime() const { return static_cast<int>(_totalInLevelSeconds); }
    int SessionPlaytime() const { return static_cast<int>(_sessionPlaytime); }
    int CurrentLevelDuration() const { return static_cast<int>(_currentLevelDuration); }
    bool IsLevelStarted() const { return _isLevelStarted; }

    void OnFrame() override;

    // Also takes the restored total into the double sum.
    void SetSerializableStates(const Serialization::StateDictionary& states) override;

protected:
    void OnCreate() override;
    void ReflectFields(engine::Fields& f) override;

private:
    void OnLevelStarted(int levelIndex);
    void OnLevelFinish(int levelIndex);

    // The persisted total: the double sum as a float, the stored form.
    float _totalInLevelTime = 0.0f;
    double _totalInLevelSeconds = 0.0;
    double _sessionPlaytime = 0.0;
    double _currentLevelDuration = 0.0;
    bool _isLevelStarted = false;
    engine::Ref<ApplicationSessionEventProvider> _sessionEventProvider;
};

}  // namespace TeskWorks::Analytics
