/*
 * Keeps four running totals, each raised by its own level signal, and writes them to storage at
 * every change. OnCreate ties the signals to handlers that ignore the level index, and the
 * handlers all go through Count.
 */
#include "framework/analytics/LevelWinInfoProvider.h"

#include "engine/scene/Fields.h"

#include "common/GameSignals.h"
#include "framework/analytics/Counting.h"

namespace TeskWorks::Analytics {

void LevelWinInfoProvider::ReflectFields(engine::Fields& f)
{
    // The strings name the stored counts: with a changed string, the total saved by earlier
    // launches is no longer found.
    f.Persisted("_levelStartCount", _levelStartCount);
    f.Persisted("_levelWinCount", _levelWinCount);
    f.Persisted("_levelLoseCount", _levelLoseCount);
    f.Persisted("_levelRestartCount", _levelRestartCount);
}

void LevelWinInfoProvider::OnCreate()
{
    GameSignals& signals = GameSignals::Of(GetRuntime());
    signals.LevelStartEvent.Subscribe(this, &LevelWinInfoProvider::OnLevelStarted);
    signals.LevelCompletedEvent.Subscribe(this, &LevelWinInfoProvider::OnLevelWon);
    signals.LevelFailEvent.Subscribe(this, &LevelWinInfoProvider::OnLevelFailed);
    signals.LevelRestartEvent.Subscribe(this, &LevelWinInfoProvider::OnLevelRestarted);
}

void LevelWinInfoProvider::OnLevelStarted(int)
{
    Count(_levelStartCount);
}
void LevelWinInfoProvider::OnLevelWon(int)
{
    Count(_levelWinCount);
}
void LevelWinInfoProvider::OnLevelFailed(int)
{
    Count(_levelLoseCount);
}
void LevelWinInfoProvider::OnLevelRestarted(int)
{
    Count(_levelRestartCount);
}

// Takes the total by reference, so raising and saving stay together for all four.
void LevelWinInfoProvider::Count(int& count)
{
    CountOne(count);
    Save(true);
}

}  // namespace TeskWorks::Analytics
