#pragma once
// InLevelTimeProvider: time spent inside levels — over all launches (persisted as
// "_totalInLevelTime"), for this launch, and for the current (or last) level. Time runs
// from a level start to its failure or completion, at most 0.1 s a frame; the level's
// duration stays until the next start, so readers of the ending event see it. The total
// is saved when a level ends.

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "framework/persistence/SerializableComponent.h"

class GameManager;

namespace TeskWorks {
class ApplicationSessionEventProvider;
}

namespace TeskWorks::Analytics {

class InLevelTimeProvider : public Serialization::SerializableComponent<Singleton<InLevelTimeProvider>> {
public:
    static constexpr float MaxFrameSeconds = 0.1f;

    // Whole seconds, truncated.
    int TotalInLevelTime() const { return static_cast<int>(_totalInLevelTime); }
    int SessionPlaytime() const { return static_cast<int>(_sessionPlaytime); }
    int CurrentLevelDuration() const { return static_cast<int>(_currentLevelDuration); }
    bool IsLevelStarted() const { return _isLevelStarted; }

    void OnFrame() override;

protected:
    void OnCreate() override;
    void ReflectFields(engine::Fields& f) override;

private:
    void OnLevelStarted(int levelIndex);
    void OnLevelFinish(int levelIndex);

    float _totalInLevelTime = 0.0f;
    float _sessionPlaytime = 0.0f;
    float _currentLevelDuration = 0.0f;
    bool _isLevelStarted = false;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<ApplicationSessionEventProvider> _sessionEventProvider;
};

}  // namespace TeskWorks::Analytics
