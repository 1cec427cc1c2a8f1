#pragma once
// LevelWinInfoProvider: lifetime counts of level starts, wins, losses and restarts,
// persisted and saved after each change; the level events come from the runtime's
// GameSignals.

#include "engine/core/Ref.h"
#include "framework/persistence/SerializableComponent.h"

namespace TeskWorks::Analytics {

class LevelWinInfoProvider : public Serialization::SerializableComponent<> {
public:
    int LevelStartCount() const { return _levelStartCount; }
    int LevelWinCount() const { return _levelWinCount; }
    int LevelLoseCount() const { return _levelLoseCount; }
    int LevelRestartCount() const { return _levelRestartCount; }

protected:
    void OnCreate() override;
    // Persisted: the four counts.
    void ReflectFields(engine::Fields& f) override;

private:
    void OnLevelStarted(int levelIndex);
    void OnLevelWon(int levelIndex);
    void OnLevelFailed(int levelIndex);
    void OnLevelRestarted(int levelIndex);
    void Count(int& count);

    int _levelStartCount = 0;
    int _levelWinCount = 0;
    int _levelLoseCount = 0;
    int _levelRestartCount = 0;
};

}  // namespace TeskWorks::Analytics
