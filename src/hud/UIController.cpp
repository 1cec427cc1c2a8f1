/*
 * Shows and hides the HUD's panels by activating scene objects, and keeps the haptics and sound
 * switches in step with their stored settings. OnCreate restores both settings into the toggles,
 * the pictures and the managers; later changes by the player pass through the same state
 * functions. Fields are reached through refs that are checked before use, so an unassigned panel,
 * toggle or text is skipped silently. No shown state is kept here: the queries read it from the
 * scene objects.
 */
#include "hud/UIController.h"

#include "engine/prefs/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "flow/LevelManager.h"
#include "hud/LevelProgressController.h"
#include "hud/LevelText.h"
#include "hud/MainPlayerProgressHandler.h"
#include "hud/SoundManager.h"
#include "hud/VibrationManager.h"

void UIController::Reflect(engine::Fields& f)
{
    f("_levelProgressController", _levelProgressController)("_levelText", _levelText)("_levelUpPanel", _levelUpPanel)(
        "_tutorialCompletedPanel", _tutorialCompletedPanel)("_gameOverPanel", _gameOverPanel)(
        "_tutorialPanel", _tutorialPanel)("_hapticBtn", _hapticBtn)("_hapticOn", _hapticOn)("_hapticOff", _hapticOff)(
        "_soundBtn", _soundBtn)("_soundOn", _soundOn)("_soundOff", _soundOff)("_gameOverPopupShowDelay",
                                                                              _gameOverPopupShowDelay);
    // Content binds to these methods by the strings, so renaming one here also means changing the
    // content that calls it.
    f.Method("OnNextLevelBtnClick", [this] { OnNextLevelBtnClick(); });
    f.Method("OnReplayBtnClick", [this] { OnReplayBtnClick(); });
    f.Method("ShowTutorial", [this] { ShowTutorial(); });
    f.Method("HideTutorial", [this] { HideTutorial(); });
    f.Method("ShowLevelUp", [this] { ShowLevelUp(); });
    f.Method("ShowGameOver", [this] { ShowGameOver(); });
    f.Method("DisableAllPopups", [this] { DisableAllPopups(); });
}

void UIController::OnCreate()
{
    Singleton<UIController>::OnCreate();
    // A missing key reads as 1, so the switch starts on; a stored value other than 1 counts as
    // off.
    const bool isOn = engine::Preferences::GetInt(VibrationManager::IsVibrationOn, 1) == 1;
    engine::Toggle* toggle = _hapticBtn.Get();
    if (toggle != nullptr) {
        // Set silently and before subscribing, so restoring the setting does not run the click
        // handler and play its impact at startup.
        toggle->SetIsOnWithoutNotify(isOn);
        toggle->ValueChangedEvent.Subscribe(this, &UIController::OnHapticBtnClicked);
    }
    // The silent set notified nobody, so the state is applied here by hand. Without a toggle the
    // stored value is used directly.
    ChangeHapticState(toggle != nullptr ? toggle->IsOn() : isOn);

    const bool isSoundOn = engine::Preferences::GetInt(SoundManager::IsSoundOn, 1) == 1;
    engine::Toggle* soundToggle = _soundBtn.Get();
    if (soundToggle != nullptr) {
        soundToggle->SetIsOnWithoutNotify(isSoundOn);
        soundToggle->ValueChangedEvent.Subscribe(this, &UIController::OnSoundBtnClicked);
    }
    // The handler itself can be called here, unlike the haptics one, because it only applies the
    // state and gives no feedback pulse.
    OnSoundBtnClicked(soundToggle != nullptr ? soundToggle->IsOn() : isSoundOn);
}

void UIController::ShowTutorial()
{
    SetObjectActive(_tutorialPanel, true);
}

void UIController::HideTutorial()
{
    SetObjectActive(_tutorialPanel, false);
}

void UIController::SetLevel(int levelIndex)
{
    if (LevelText* text = _levelText.Get()) {
        text->SetLevelIndex(levelIndex);
    }
}

void UIController::SetLevelProgress(float progress, bool)
{
    if (const MainPlayerProgressHandler* handler = _levelProgressController.Get()) {
        // The handler picks which bar is current; while it has none, the progress value is
        // dropped.
        if (LevelProgressController* bar = handler->CurrentProgressController()) {
            bar->SetProgress(progress, false);
        }
    }
}

void UIController::ShowLevelUp()
{
    SetObjectActive(_gameOverPanel, false);
    const LevelManager* levels = LevelManager::Instance();
    // Without a level manager this is false, so the ordinary level-up panel is chosen.
    const bool firstLevel = levels != nullptr && levels->CurrentLevelIndex() == 0;
    SetObjectActive(firstLevel ? _tutorialCompletedPanel : _levelUpPanel, true);
}

void UIController::ShowGameOver()
{
    StartRoutine(DelayedShowGameOver());
}

engine::Coroutine UIController::DelayedShowGameOver()
{
    // The caller continues at once; the panel ref is read only after the wait.
    co_await engine::Wait::Seconds(_gameOverPopupShowDelay);
    SetObjectActive(_gameOverPanel, true);
}

void UIController::OnNextLevelBtnClick()
{
    // Panels close before the event is raised, so a panel opened by a listener stays open.
    DisableAllPopups();
    NextLevelBtnClickedEvent.Raise();
}

void UIController::OnReplayBtnClick()
{
    DisableAllPopups();
    ReplayBtnClickedEvent.Raise();
}

void UIController::DisableAllPopups()
{
    // The tutorial panel is left alone; only HideTutorial closes it.
    SetObjectActive(_gameOverPanel, false);
    SetObjectActive(_levelUpPanel, false);
    SetObjectActive(_tutorialCompletedPanel, false);
}

void UIController::OnHapticBtnClicked(bool isOn)
{
    // Applied before the impact, so switching on can be felt and switching off has already taken
    // effect when the impact is requested.
    ChangeHapticState(isOn);
    VibrationManager::Haptic(engine::HapticPreset::MediumImpact);
}

void UIController::SetHapticSwitch(bool isOn)
{
    // Silent, because the next line calls the handler itself; a notifying set would run it a
    // second time.
    if (engine::Toggle* toggle = _hapticBtn.Get()) toggle->SetIsOnWithoutNotify(isOn);
    OnHapticBtnClicked(isOn);
}

void UIController::ChangeHapticState(bool isOn)
{
    // The two pictures get opposite states, so one replaces the other.
    SetObjectActive(_hapticOn, isOn);
    SetObjectActive(_hapticOff, !isOn);
    VibrationManager::OnHapticStateChanged(isOn);
}

void UIController::OnSoundBtnClicked(bool isOn)
{
    SetObjectActive(_soundOn, isOn);
    SetObjectActive(_soundOff, !isOn);
    SoundManager::OnSoundStateChanged(isOn);
}

bool UIController::IsTutorialShown() const
{
    return IsObjectShown(_tutorialPanel);
}
bool UIController::IsLevelUpShown() const
{
    // A win at level index 0 opens the tutorial-completed panel instead, so detecting any win
    // takes both queries.
    return IsObjectShown(_levelUpPanel);
}
bool UIController::IsTutorialCompletedShown() const
{
    return IsObjectShown(_tutorialCompletedPanel);
}
bool UIController::IsGameOverShown() const
{
    return IsObjectShown(_gameOverPanel);
}

void UIController::SetObjectActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

bool UIController::IsObjectShown(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* o = object.Get();
    // A panel under an inactive parent counts as hidden, even if it is itself switched on.
    return o != nullptr && o->IsActiveInHierarchy();
}
