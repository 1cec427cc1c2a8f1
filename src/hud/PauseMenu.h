#pragma once
// PauseMenu: the pause button of the HUD and the screens of a paused game — the pause
// panel (Resume, Restart level, Levels, Settings, and Quit where the program may quit),
// the settings panel and the level map. It opens whenever the game pauses, whatever
// paused it: its button, the Escape key (the window's Esc, or a key-down "Escape" of an
// input script) or the platform sending the program to the background. Escape on the
// pause panel resumes; on the settings panel or the map it goes back to the pause panel.
// While a screen is open a full-screen backdrop takes every press, so no touch on a panel
// reaches the game.
//
// Content: content/ui/pause_menu.json (buttons call the On...BtnClick methods).

#include "common/Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class LevelMap;
class SettingsPanel;

class PauseMenu : public Singleton<PauseMenu> {
public:
    enum class Screen { None, Pause, Settings, Levels };

    // The screen shown now (None while the game runs).
    Screen Shown() const { return _shown; }

    // The HUD button: pauses the game (the pause opens the panel).
    void OnPauseBtnClick();
    // Pause panel buttons.
    void OnResumeBtnClick();
    void OnRestartBtnClick();
    void OnLevelsBtnClick();
    void OnSettingsBtnClick();
    void OnQuitBtnClick();
    // Back from the settings panel or the map to the pause panel.
    void OnBackBtnClick();
    // Escape: pauses; resumes from the pause panel; goes back from the other screens.
    void OnEscape();
    // A level chosen on the map: the game resumes and loads it.
    void OnLevelChosen(int levelIndex);

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;
    // Reads the Escape key.
    void OnFrame() override;

private:
    void OnGamePaused(bool paused);
    void Show(Screen screen);

    engine::Ref<engine::SceneObject> _backdrop;
    engine::Ref<engine::SceneObject> _pausePanel;
    engine::Ref<engine::SceneObject> _quitButton;
    engine::Ref<SettingsPanel> _settingsPanel;
    engine::Ref<LevelMap> _levelMap;
    Screen _shown = Screen::None;
};
