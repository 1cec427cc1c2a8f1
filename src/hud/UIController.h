#pragma once
// UIController: owns the in-game interface — level caption, level progress bar, tutorial
// panel, the end panels (level up, tutorial completed, game over) with their next and
// replay buttons, and the haptics and sound switches. The game manager shows and hides things
// through it, as its IGameScreens, and listens to its two button events. It holds no
// game logic.
//
// Content: content/ui/hud.json (buttons call OnNextLevelBtnClick / OnReplayBtnClick).

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Coroutine.h"
#include "flow/IGameScreens.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine
class LevelText;
class MainPlayerProgressHandler;

class UIController : public Singleton<UIController>, public IGameScreens {
public:
    // ReplayBtnClickedEvent and NextLevelBtnClickedEvent come from IGameScreens.

    // Activates / deactivates the tutorial panel.
    void ShowTutorial() override;
    void HideTutorial() override;
    // Shows the one-based level number in the caption.
    void SetLevel(int levelIndex) override;
    // Sets the level bar at once (isWithAnimation is not passed on).
    void SetLevelProgress(float progress, bool isWithAnimation) override;
    // Hides game over, then shows tutorial completed after the first level (index 0),
    // level up after any other.
    void ShowLevelUp() override;
    // Shows the game-over panel after `_gameOverPopupShowDelay` seconds.
    void ShowGameOver() override;
    // Button handlers: hide the end panels, then raise the button's event.
    void OnNextLevelBtnClick();
    void OnReplayBtnClick();
    // Deactivates the game-over, level-up and tutorial-completed panels.
    void DisableAllPopups();
    // The haptics switch's value-changed handler: applies the state, then confirms with a
    // medium impact.
    void OnHapticBtnClicked(bool isOn);
    // Shows the matching switch picture, stores the choice and switches the haptics library.
    void ChangeHapticState(bool isOn);
    // Sets the haptics switch from elsewhere (the settings panel): the switch shows the
    // state, then as OnHapticBtnClicked.
    void SetHapticSwitch(bool isOn);
    // The sound switch's value-changed handler: shows the matching picture, stores the
    // choice and switches the sound.
    void OnSoundBtnClicked(bool isOn);

    // Whether the panels are shown now (for the run report, the bot and tests).
    bool IsTutorialShown() const;
    bool IsLevelUpShown() const;
    bool IsTutorialCompletedShown() const;
    bool IsGameOverShown() const;

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;

private:
    engine::Coroutine DelayedShowGameOver();
    static void SetObjectActive(const engine::Ref<engine::SceneObject>& object, bool active);
    static bool IsObjectShown(const engine::Ref<engine::SceneObject>& object);

    engine::Ref<MainPlayerProgressHandler> _levelProgressController;
    engine::Ref<LevelText> _levelText;
    engine::Ref<engine::SceneObject> _levelUpPanel;
    engine::Ref<engine::SceneObject> _tutorialCompletedPanel;
    engine::Ref<engine::SceneObject> _gameOverPanel;
    engine::Ref<engine::SceneObject> _tutorialPanel;
    engine::Ref<engine::Toggle> _hapticBtn;
    engine::Ref<engine::SceneObject> _hapticOn;
    engine::Ref<engine::SceneObject> _hapticOff;
    engine::Ref<engine::Toggle> _soundBtn;
    engine::Ref<engine::SceneObject> _soundOn;
    engine::Ref<engine::SceneObject> _soundOff;
    float _gameOverPopupShowDelay = 0.1f;
};
