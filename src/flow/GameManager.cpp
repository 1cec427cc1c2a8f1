#include "flow/GameManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "flow/IGameScreens.h"
#include "flow/LevelManager.h"
#include "interaction/PointerHelper.h"

namespace {
// The start check waits for frame 31: the first frames of a run are not a touch.
constexpr int kFirstTouchFrame = 30;
}  // namespace

const char* GameManager::StateName(FlowState state)
{
    switch (state) {
    case FlowState::Loading:
        return "loading";
    case FlowState::Waiting:
        return "waiting";
    case FlowState::Playing:
        return "playing";
    case FlowState::Won:
        return "won";
    case FlowState::Lost:
        return "lost";
    }
    // Reached only by a value outside the enum.
    return "loading";
}

void GameManager::OnStart()
{
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetMultiTouchEnabled(false);

    _uiController = engine::Ref<IGameScreens>(engine::FindFirst<IGameScreens>());
    _levelManager = LevelManager::Instance();

    if (IGameScreens* ui = _uiController.Get()) {
        ui->NextLevelBtnClickedEvent.Subscribe(this, &GameManager::OnLoadNextLevel);
        ui->ReplayBtnClickedEvent.Subscribe(this, &GameManager::OnReplay);
    }
    if (LevelManager* levels = _levelManager.Get()) {
        // Subscribed before StartLoading, so a report raised as soon as the load begins is not
        // missed.
        levels->LevelProgressUpdateEvent.Subscribe(this, &GameManager::OnLevelProgressUpdate);
        levels->LevelUpEvent.Subscribe(this, &GameManager::OnLevelUp);
        levels->LevelFailedEvent.Subscribe(this, &GameManager::OnGameOver);
        levels->LevelLoadedEvent.Subscribe(this, &GameManager::OnLevelLoaded);
        StartLoading(levels->CurrentLevelIndex());
    }
    if (IGameScreens* ui = _uiController.Get()) {
        ui->ShowTutorial();
        // Indices count from zero and captions from one, so index 0 is shown as level 1, also when
        // there is no level manager.
        ui->SetLevel((_levelManager ? _levelManager->CurrentLevelIndex() : 0) + 1);
    }
}

void GameManager::OnFrame()
{
    // A touch that a widget took when it went down (a HUD button) is the widget's, for as
    // long as it is held, not a touch for the game; so is one held while the game is paused
    // (the pause panel's), until it is lifted.
    if (engine::Input::GetPointerDown()) {
        _touchOnWidget = PointerHelper::IsPointerOnWidget();
        _touchInPause = false;
    }
    if (GameSignals::Current().IsGamePaused() && engine::Input::GetPointer()) _touchInPause = true;
    const bool touchOnWidget = _touchOnWidget || _touchInPause || PointerHelper::IsPointerOnWidget();
    // A touch may start the level only once it has loaded and been shown for a frame:
    // before that the completion detector has no level to start.
    if (!_isReadyForTouch || GameSignals::Current().IsGamePaused()) return;
    if (engine::Time::FrameCount() > kFirstTouchFrame && engine::Input::GetPointer() && !touchOnWidget) {
        SetEnabled(false);
        if (IGameScreens* ui = _uiController.Get()) ui->HideTutorial();
        OnGameStart();
    }
}

void GameManager::PlayLevel(int levelIndex)
{
    if (levelIndex < 0) return;
    SetGameStarted(false);
    if (LevelManager* levels = _levelManager.Get()) {
        levels->SetCurrentLevelIndex(levelIndex);
        StartLoading(levelIndex);
    }
}

void GameManager::StartLoading(int levelIndex)
{
    // Cleared before the load starts, so a touch held during a replay cannot start the level that
    // is being replaced.
    _isReadyForTouch = false;
    _state = FlowState::Loading;
    if (LevelManager* levels = _levelManager.Get()) {
        levels->StartRoutine(levels->LoadLevel(levelIndex));
    }
}

void GameManager::OnGameStart()
{
    _isReadyForTouch = false;
    // Must precede the event: LevelCompleteDetector starts the spawner from it and drops reports
    // while this flag is false.
    SetGameStarted(true);
    _state = FlowState::Playing;
    LevelStartEvent.Raise(_levelManager ? _levelManager->CurrentLevelIndex() : 0);
}

void GameManager::OnLevelLoaded()
{
    if (IGameScreens* ui = _uiController.Get()) {
        // Empties the bar left over from the previous level.
        ui->SetLevelProgress(0, true);
        ui->SetLevel((_levelManager ? _levelManager->CurrentLevelIndex() : 0) + 1);
    }
    StartRoutine(DelayedShowTutorial());
}

engine::Coroutine GameManager::DelayedShowTutorial()
{
    // Gives the loaded level a frame on screen before touches count.
    co_await engine::Wait::NextFrame();
    // A newer load started meanwhile: its own LevelLoadedEvent will come.
    if (_levelManager && _levelManager->IsLoading()) co_return;
    SetEnabled(true);
    _isReadyForTouch = true;
    _state = FlowState::Waiting;
    if (IGameScreens* ui = _uiController.Get()) ui->ShowTutorial();
}

void GameManager::OnLevelProgressUpdate(float completeRatio)
{
    if (IGameScreens* ui = _uiController.Get()) ui->SetLevelProgress(completeRatio, false);
}

void GameManager::OnLevelUp(int /*nextLevelIndex*/)
{
    // From here the detector drops further reports, so a level already won cannot also be lost.
    SetGameStarted(false);
    _isReadyForTouch = false;
    _state = FlowState::Won;
    ++_levelsWon;
    if (IGameScreens* ui = _uiController.Get()) ui->ShowLevelUp();
    LevelCompletedEvent.Raise(_levelManager ? _levelManager->CurrentLevelIndex() : 0);
}

void GameManager::OnGameOver()
{
    SetGameStarted(false);
    _isReadyForTouch = false;
    _state = FlowState::Lost;
    ++_levelsLost;
    if (IGameScreens* ui = _uiController.Get()) ui->ShowGameOver();
    LevelFailEvent.Raise(_levelManager ? _levelManager->CurrentLevelIndex() : 0);
}

void GameManager::OnReplay()
{
    SetGameStarted(false);
    // The index stays the same, so listeners hear of the restart of the very level that is loaded
    // again.
    const int index = _levelManager ? _levelManager->CurrentLevelIndex() : 0;
    LevelRestartEvent.Raise(index);
    StartLoading(index);
}

void GameManager::OnLoadNextLevel()
{
    SetGameStarted(false);
    if (LevelManager* levels = _levelManager.Get()) {
        levels->SetCurrentLevelIndex(levels->CurrentLevelIndex() + 1);
        // Read back after the set, so the load uses whatever index the level manager now holds.
        StartLoading(levels->CurrentLevelIndex());
    }
}

void GameManager::SetGameStarted(bool started)
{
    // Two copies are kept, one here and one in GameSignals; change them only through this method
    // or they drift apart.
    _isGameStarted = started;
    GameSignals::Current().SetGameStarted(started);
}
