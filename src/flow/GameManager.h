#pragma once
// GameManager: drives the flow of play in the game scene. Before its first frame it
// starts loading the current level and shows the tutorial; the first held touch after
// frame 30 (and after the level has loaded) starts the level; it relays the level
// manager's progress, completion and failure to the screens (IGameScreens, the HUD) and
// raises the level events, which are the runtime's GameSignals: the layers below the flow
// listen to them there.

#include "common/GameSignals.h"
#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Coroutine.h"

class IGameScreens;
class LevelManager;

class GameManager : public Singleton<GameManager> {
public:
    // Where the flow stands; read by the run report and the autoplay bot.
    enum class FlowState { Loading, Waiting, Playing, Won, Lost };

    // Raised with the zero-based index of the level concerned (the runtime's GameSignals).
    engine::Event<int>& LevelStartEvent = GameSignals::Current().LevelStartEvent;
    engine::Event<int>& LevelFailEvent = GameSignals::Current().LevelFailEvent;
    engine::Event<int>& LevelRestartEvent = GameSignals::Current().LevelRestartEvent;
    engine::Event<int>& LevelCompletedEvent = GameSignals::Current().LevelCompletedEvent;

    // True from the level start until the level is won, lost, replayed or left.
    bool IsGameStarted() const { return _isGameStarted; }

    // The current step of the flow (loading, waiting for the touch, playing, won, lost).
    FlowState State() const { return _state; }
    // The state as the run report writes it: "loading", "waiting", "playing", "won", "lost".
    static const char* StateName(FlowState state);
    // Levels won and lost since the scene opened.
    int LevelsWon() const { return _levelsWon; }
    int LevelsLost() const { return _levelsLost; }
    // True once a loaded level has been shown for a frame and no level has started since:
    // only then may a touch start the level.
    bool IsReadyForTouch() const { return _isReadyForTouch; }

    // Frame rate and multi-touch, the two managers and their events, the first load, the
    // tutorial and the level caption.
    void OnStart() override;
    // The start check: the first held touch after frame 30, once the level is ready, that
    // no widget took and that was not held during a pause (the pause panel's).
    void OnFrame() override;

    // Leaves whatever is being played and loads the level of zero-based `levelIndex` (a
    // level chosen on the level map); raises no level event, as the next-level button.
    void PlayLevel(int levelIndex);

private:
    // Keeps the started flag here and in the runtime's signal hub.
    void SetGameStarted(bool started);
    void OnLoadNextLevel();
    void OnReplay();
    void OnLevelLoaded();
    void OnLevelProgressUpdate(float completeRatio);
    void OnLevelUp(int nextLevelIndex);
    void OnGameOver();
    void OnGameStart();
    engine::Coroutine DelayedShowTutorial();
    // Starts the level manager's LoadLevel with `levelIndex`; touches wait for its end.
    void StartLoading(int levelIndex);

    engine::Ref<IGameScreens> _uiController;
    engine::Ref<LevelManager> _levelManager;
    bool _isGameStarted = false;
    bool _isReadyForTouch = false;
    bool _touchOnWidget = false;  // the press now held went down on a widget
    bool _touchInPause = false;   // the press now held was held while the game was paused
    FlowState _state = FlowState::Loading;
    int _levelsWon = 0;
    int _levelsLost = 0;
};
