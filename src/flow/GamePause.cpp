/*
 * Stops the engine's clock by setting the global time scale to 0 and mirrors the state into
 * GameSignals. The _isPaused guard pairs each saved scale with one restore.
 */
#include "flow/GamePause.h"

#include "common/GameSignals.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"

void GamePause::Reflect(engine::Fields& f)
{
    f.Method("Pause", [this] { Pause(); });
    f.Method("Resume", [this] { Resume(); });
}

void GamePause::OnCreate()
{
    Singleton<GamePause>::OnCreate();
}

void GamePause::Pause()
{
    if (_isPaused) return;
    _isPaused = true;
    // The guard above keeps a second Pause from saving 0 here, which Resume would then restore.
    _timeScaleBeforePause = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    GameSignals& signals = GameSignals::Current();
    signals.SetGamePaused(true);
    signals.GamePausedEvent.Raise(true);
}

void GamePause::Resume()
{
    if (!_isPaused) return;
    _isPaused = false;
    engine::Time::SetTimeScale(_timeScaleBeforePause);
    GameSignals& signals = GameSignals::Current();
    signals.SetGamePaused(false);
    signals.GamePausedEvent.Raise(false);
}

void GamePause::OnAppPause(bool paused)
{
    if (paused) Pause();
}

void GamePause::OnDestroySpecific()
{
    // Unlike Resume, this raises no GamePausedEvent; only the flag is cleared.
    if (!_isPaused) return;
    _isPaused = false;
    engine::Time::SetTimeScale(_timeScaleBeforePause);
    GameSignals::Current().SetGamePaused(false);
}
