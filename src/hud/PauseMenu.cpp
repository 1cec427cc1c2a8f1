/*
 * Turns buttons, the Escape key and the pause signal into one current screen. Pausing and resuming
 * do not switch screens directly: they go to GamePause, and the panels follow when GamePausedEvent
 * reaches OnGamePaused, so a pause from any source looks the same. Moves between the screens of a
 * paused game call Show, which sets `_shown` and brings every panel in line with it.
 */
#include "hud/PauseMenu.h"

#include "common/GameSignals.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"
#include "flow/GamePause.h"
#include "hud/LevelMap.h"
#include "hud/SettingsPanel.h"
#include "hud/UIController.h"

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void PauseMenu::Reflect(engine::Fields& f)
{
    f("_backdrop", _backdrop)("_pausePanel", _pausePanel)("_quitButton", _quitButton)("_settingsPanel",
                                                                                      _settingsPanel)(
        "_levelMap", _levelMap);
    f.Method("OnPauseBtnClick", [this] { OnPauseBtnClick(); });
    f.Method("OnResumeBtnClick", [this] { OnResumeBtnClick(); });
    f.Method("OnRestartBtnClick", [this] { OnRestartBtnClick(); });
    f.Method("OnLevelsBtnClick", [this] { OnLevelsBtnClick(); });
    f.Method("OnSettingsBtnClick", [this] { OnSettingsBtnClick(); });
    f.Method("OnQuitBtnClick", [this] { OnQuitBtnClick(); });
    f.Method("OnBackBtnClick", [this] { OnBackBtnClick(); });
    f.Method("OnEscape", [this] { OnEscape(); });
}

void PauseMenu::OnCreate()
{
    Singleton<PauseMenu>::OnCreate();
    GameSignals::Current().GamePausedEvent.Subscribe(this, &PauseMenu::OnGamePaused);
    SetShown(_quitButton, engine::Application::CanQuit());
    if (LevelMap* map = _levelMap.Get()) map->LevelChosenEvent.Subscribe(this, &PauseMenu::OnLevelChosen);
    // The game may have been paused before this subscription, so the state is read once here.
    // Otherwise Show(None) hides any panel the content left active.
    Show(GameSignals::Current().IsGamePaused() ? Screen::Pause : Screen::None);
}

void PauseMenu::OnFrame()
{
    if (engine::Input::GetKeyDown("Escape")) OnEscape();
}

void PauseMenu::OnEscape()
{
    switch (_shown) {
    case Screen::None:
        OnPauseBtnClick();
        break;
    case Screen::Pause:
        OnResumeBtnClick();
        break;
    case Screen::Settings:
    case Screen::Levels:
        OnBackBtnClick();
        break;
    }
}

void PauseMenu::OnPauseBtnClick()
{
    if (GamePause* pause = GamePause::Instance()) pause->Pause();
}

void PauseMenu::OnResumeBtnClick()
{
    if (GamePause* pause = GamePause::Instance()) pause->Resume();
}

void PauseMenu::OnRestartBtnClick()
{
    // The pause ends before the reload is asked for; the signal that follows also closes this
    // menu.
    OnResumeBtnClick();
    // The replay button's way: the end panels go and the game manager reloads the level.
    if (UIController* ui = UIController::Instance()) ui->OnReplayBtnClick();
}

void PauseMenu::OnLevelsBtnClick()
{
    Show(Screen::Levels);
}

void PauseMenu::OnSettingsBtnClick()
{
    Show(Screen::Settings);
}

void PauseMenu::OnQuitBtnClick()
{
    if (engine::Application::CanQuit()) engine::Application::Quit();
}

void PauseMenu::OnBackBtnClick()
{
    // With no screen open this does nothing, so the pause panel cannot appear over a running game.
    if (_shown != Screen::None) Show(Screen::Pause);
}

void PauseMenu::OnLevelChosen(int levelIndex)
{
    // Resuming comes first and closes the map by way of OnGamePaused. The popups are then cleared
    // before the level is requested, so none of them stays over it.
    OnResumeBtnClick();
    if (UIController* ui = UIController::Instance()) ui->DisableAllPopups();
    if (GameManager* game = GameManager::Instance()) game->PlayLevel(levelIndex);
}

void PauseMenu::OnGamePaused(bool paused)
{
    // A pause signal that arrives while a screen is open leaves that screen in place, so the
    // settings or the map are not replaced by the pause panel. The end of the pause closes
    // whichever screen is open.
    if (paused && _shown == Screen::None) {
        Show(Screen::Pause);
    } else if (!paused) {
        Show(Screen::None);
    }
}

void PauseMenu::Show(Screen screen)
{
    // Tested before `_shown` is overwritten, because it needs the screen being left. Close runs
    // only when the settings were really open; in other cases the panel is merely deactivated
    // below.
    if (_shown == Screen::Settings && screen != Screen::Settings) {
        if (SettingsPanel* settings = _settingsPanel.Get()) settings->Close();
    }
    _shown = screen;
    // The backdrop stays on across all three screens, so moving between them leaves no gap for a
    // touch to reach the game.
    SetShown(_backdrop, screen != Screen::None);
    SetShown(_pausePanel, screen == Screen::Pause);
    if (SettingsPanel* settings = _settingsPanel.Get()) {
        if (screen == Screen::Settings) {
            settings->Open();
        } else {
            settings->Owner().SetActive(false);
        }
    }
    if (LevelMap* map = _levelMap.Get()) {
        if (screen == Screen::Levels) {
            // Open runs on each entry, so the map returns to the page of the next level and shows
            // the current stars, whichever page was last viewed.
            map->Open();
        } else {
            map->Owner().SetActive(false);
        }
    }
}
