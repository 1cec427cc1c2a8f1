// The pause screens of the shipped game, played in-process: they read on a phone (touch
// targets of 44 px and text of 16 px at 540×960), the music follows the pause and the
// music volume, and the settings are there again at the next launch.

#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "app/RunSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Button.h"
#include "flow/GamePause.h"
#include "flow/LevelManager.h"
#include "flow/LevelStars.h"
#include "hud/LevelMap.h"
#include "hud/LevelMapCell.h"
#include "hud/MusicPlayer.h"
#include "hud/PauseMenu.h"
#include "hud/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One launch of the game, headless, on a data directory of its own.
class Launch {
public:
    // Two launches made in turn on the same `data` stand for quitting the game and starting it
    // again; the first has to be destroyed before the second is built.
    explicit Launch(const std::filesystem::path& data)
    {
        engine::Log::SetConsoleOutput(false);
        flingkeep::AppOptions options;
        options.headless = true;
        options.dataDir = data;
        options.contentDir = FLINGKEEP_CONTENT_DIR;
        options.scene = "game";
        _host = std::make_unique<flingkeep::GameHost>(options);
        _host->Start();
        _host->Runtime().MakeCurrent();
        // Two thirds of a second of game time passes here, so a test finds the game already
        // running and its music begun.
        Frames(40);
    }
    // The audio sink is process-wide and outlives the host, so it is taken out first: a test's
    // recording sink is not left installed for the next launch, and hears nothing of the shutdown.
    ~Launch()
    {
        engine::Audio::SetSink(nullptr);
        _host->EndRun();
        _host->Shutdown();
    }
    void Frames(int count)
    {
        // The step is fixed at a sixtieth of a second, so 60 frames are one second of game time
        // however fast the machine runs.
        for (int i = 0; i < count; ++i) _host->RunFrame(1.0f / 60);
    }
    engine::Runtime& Runtime() { return _host->Runtime(); }
    // Looked up afresh on each call, so no reference has to be kept across a level load. The
    // result is dereferenced unchecked: the loaded scene must hold a PauseMenu.
    PauseMenu& Menu() { return *Runtime().FindFirst<PauseMenu>(); }
    // A slider of the open settings panel, by its object's name.
    engine::Slider* Slider(const std::string& name)
    {
        for (engine::Slider* slider : Menu().Owner().FindAllInChildren<engine::Slider>(false)) {
            if (slider->Owner().Name() == name) return slider;
        }
        // Null tells the caller that no slider found has that name; the tests assert on it before
        // using the result.
        return nullptr;
    }

private:
    std::unique_ptr<flingkeep::GameHost> _host;
};

TEST(PauseScreens, EveryTargetAndEveryTextOfTheScreensReadsOnAPhone)
{
    Launch game(apptest::ScratchDirectory("pause-screens-sizes") / "data");
    const engine::Canvas* canvas = game.Runtime().FindFirst<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float scale = canvas->ScaleFactor();
    struct Screen {
        const char* name;
        void (PauseMenu::*open)();
    };
    // The order matters: the pause panel is opened first, and the settings and then the map are
    // opened from there with no Back or Resume between them.
    const Screen screens[] = {{"pause panel", &PauseMenu::OnPauseBtnClick},
                              {"settings", &PauseMenu::OnSettingsBtnClick},
                              {"level map", &PauseMenu::OnLevelsBtnClick}};
    for (const Screen& screen : screens) {
        (game.Menu().*screen.open)();
        game.Frames(2);
        int targets = 0;
        int texts = 0;
        for (engine::Selectable* target : game.Menu().Owner().FindAllInChildren<engine::Selectable>(false)) {
            const auto* rect = target->GetComponent<engine::RectLayout>();
            ASSERT_NE(rect, nullptr);
            // Corners 0 and 2 lie diagonally opposite, so their differences give both width and
            // height. They are compared with 44 as they are, while font sizes below still need the
            // canvas scale.
            const auto corners = rect->WorldCorners();
            const float width = corners[2].x - corners[0].x;
            const float height = corners[2].y - corners[0].y;
            EXPECT_GE(width, 44.0f) << screen.name << ": " << target->Owner().Path();
            EXPECT_GE(height, 44.0f) << screen.name << ": " << target->Owner().Path();
            ++targets;
        }
        for (const engine::Text* text : game.Menu().Owner().FindAllInChildren<engine::Text>(false)) {
            // Font sizes are in canvas units: a size of 32 on a canvas scaled by 0.5 reads as 16
            // px and just passes.
            EXPECT_GE(text->FontSize() * scale, 16.0f) << screen.name << ": " << text->Owner().Path();
            ++texts;
        }
        // Without these minimums a screen on which nothing was found would pass, since both loops
        // above would simply have nothing to check.
        EXPECT_GE(targets, 3) << screen.name;
        EXPECT_GE(texts, 3) << screen.name;
    }
}

TEST(PauseScreens, TheMusicLoopsQuieterWhilePausedAndFollowsTheMusicVolume)
{
    Launch game(apptest::ScratchDirectory("pause-screens-music") / "data");
    auto sink = std::make_shared<engine::RecordingAudioSink>();
    // The music began during the launch and no frame runs between this call and the checks, so the
    // new sink must learn of the loop already playing from being set.
    engine::Audio::SetSink(sink);
    EXPECT_EQ(sink->Music().rfind("sounds/music_", 0), 0u) << "a loop plays from the start: " << sink->Music();
    // Measured unpaused at the default music volume; the later expectations are ratios of this
    // gain and of `paused`.
    const float playing = sink->MusicGain();
    EXPECT_GT(playing, 0.05f);

    game.Menu().OnPauseBtnClick();
    game.Frames(1);
    const float paused = sink->MusicGain();
    EXPECT_GT(paused, 0.0f) << "still heard";
    EXPECT_LT(paused, playing * 0.6f) << "but quieter";

    game.Menu().OnSettingsBtnClick();
    game.Frames(1);
    engine::Slider* music = game.Slider("MusicSlider");
    ASSERT_NE(music, nullptr);
    music->SetValue(0.25f);
    EXPECT_FLOAT_EQ(engine::Audio::MusicVolume(), 0.25f);
    // Gain is proportional to volume. `paused` was measured at the default volume, so dividing by
    // the default and multiplying by 0.25 gives the new gain; with a default of 0.5 it would be
    // half of `paused`. No frame runs after SetValue, so the change has to take effect at once.
    EXPECT_NEAR(sink->MusicGain(), paused * 0.25f / SoundManager::DefaultMusicVolume, 1e-4f);
    music->SetValue(0.0f);
    EXPECT_EQ(sink->MusicGain(), 0.0f) << "volume 0 is silence";

    music->SetValue(1.0f);
    game.Menu().OnBackBtnClick();
    game.Menu().OnResumeBtnClick();
    game.Frames(1);
    // The slider was left at 1, so the expected gain is the unpaused one scaled from the default
    // volume up to 1, not `playing` itself.
    EXPECT_NEAR(sink->MusicGain(), playing / SoundManager::DefaultMusicVolume, 1e-4f) << "full again on resume";
    // The sound switch silences the music with the effects.
    SoundManager::ChangeSoundState(false);
    EXPECT_EQ(sink->MusicGain(), 0.0f);
    // The switch is thrown through a static call rather than on an object of this launch, so it is
    // put back before the test ends.
    SoundManager::ChangeSoundState(true);
}

TEST(PauseScreens, SettingsAreStoredOnceTheFingerLeavesAndComeBackAtTheNextLaunch)
{
    const auto data = apptest::ScratchDirectory("pause-screens-settings") / "data";
    {
        // The inner block ends this launch before the next one opens the same directory.
        Launch game(data);
        EXPECT_FLOAT_EQ(engine::Audio::MusicVolume(), SoundManager::DefaultMusicVolume);
        EXPECT_FLOAT_EQ(engine::Audio::EffectsVolume(), SoundManager::DefaultEffectsVolume);
        game.Menu().OnPauseBtnClick();
        game.Menu().OnSettingsBtnClick();
        game.Frames(1);
        engine::Slider* music = game.Slider("MusicSlider");
        engine::Slider* effects = game.Slider("EffectsSlider");
        ASSERT_TRUE(music != nullptr && effects != nullptr);
        music->SetValue(0.3f);
        effects->SetValue(0.6f);
        game.Frames(1);
        for (engine::Toggle* toggle : game.Menu().Owner().FindAllInChildren<engine::Toggle>(false)) toggle->SetIsOn(false);
        game.Frames(1);
        // The fallback of 1 makes a missing key fail the check: it takes a stored 0 to pass.
        EXPECT_EQ(engine::Preferences::GetInt("IsVibrationOn", 1), 0);
    }
    Launch again(data);
    EXPECT_FLOAT_EQ(engine::Audio::MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(engine::Audio::EffectsVolume(), 0.6f);
    again.Menu().OnPauseBtnClick();
    again.Menu().OnSettingsBtnClick();
    again.Frames(1);
    for (engine::Toggle* toggle : again.Menu().Owner().FindAllInChildren<engine::Toggle>(false)) {
        EXPECT_FALSE(toggle->IsOn()) << "vibration stays off";
    }
    // The HUD's own switch shows the same.
    int hudSwitchesOff = 0;
    for (engine::Toggle* toggle : again.Runtime().FindAll<engine::Toggle>(false)) {
        if (toggle->Owner().Name() == "HapticSwitch" && !toggle->IsOn()) ++hudSwitchesOff;
    }
    // Exactly one is asked for, so a missing HUD switch fails just as one that still shows on
    // does.
    EXPECT_EQ(hudSwitchesOff, 1);
}

TEST(PauseScreens, DamagedStoredVolumesAreReportedAndPlayAtTheDefaults)
{
    const auto data = apptest::ScratchDirectory("pause-screens-damaged") / "data";
    {
        Launch game(data);
        // Two kinds of damage: text where a number belongs, and a number far outside the range of
        // a volume. Both are written after this launch has read its settings, so the next launch
        // is the one to meet them.
        engine::Preferences::SetString(SoundManager::MusicVolumeKey, "loud");
        engine::Preferences::SetFloat(SoundManager::EffectsVolumeKey, 7.5f);
        engine::Preferences::Save();
    }
    // Captured lines outlast a launch, so they are cleared to make sure the warnings found below
    // come from the second one.
    engine::Log::ClearCaptured();
    Launch again(data);
    EXPECT_FLOAT_EQ(engine::Audio::MusicVolume(), SoundManager::DefaultMusicVolume);
    EXPECT_FLOAT_EQ(engine::Audio::EffectsVolume(), SoundManager::DefaultEffectsVolume);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "\"MusicVolume\""));
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "\"EffectsVolume\""));
}

TEST(PauseScreens, TheMapShowsEveryLevelReachedAPageAtATimeWithTheNextOneStandingOut)
{
    Launch game(apptest::ScratchDirectory("pause-screens-map") / "data");
    LevelStars* stars = game.Runtime().FindFirst<LevelStars>();
    ASSERT_NE(stars, nullptr);
    stars->RecordWin(0, 3);
    stars->RecordWin(1, 1);
    // Indices count from 0: winning index 38 opens index 39, which makes 40 levels. The reach
    // follows the highest win, not the number of wins, which is three here.
    stars->RecordWin(38, 2);  // 40 levels reached: two full pages and eight on the third
    game.Menu().OnPauseBtnClick();
    game.Menu().OnLevelsBtnClick();
    game.Frames(1);
    LevelMap* map = game.Runtime().FindFirst<LevelMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->LevelCount(), 40);
    EXPECT_EQ(map->PageCount(), 3);
    EXPECT_EQ(map->Page(), 2) << "the map opens at the page of the next level";
    auto shown = [map] {
        std::vector<const LevelMapCell*> cells;
        // The map's cells can be empty handles or inactive objects, so both are filtered out; what
        // remains is the page as the player sees it.
        for (const auto& cell : map->Cells()) {
            if (cell && cell->Owner().IsActiveInHierarchy()) cells.push_back(cell.Get());
        }
        return cells;
    };
    std::vector<const LevelMapCell*> cells = shown();
    ASSERT_EQ(cells.size(), 8u);
    // Pages hold 16 cells, so page 2 begins at index 2 × 16 = 32. Cell 6 is then index 38, the
    // level won with two stars, and the last cell is index 39.
    EXPECT_EQ(cells.front()->LevelIndex(), 32);
    EXPECT_EQ(cells[6]->StarsShown(), 2);
    EXPECT_TRUE(cells.back()->IsNext());
    EXPECT_EQ(cells.back()->LevelIndex(), 39);
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) EXPECT_FALSE(cells[i]->IsNext());

    map->OnNextPageBtnClick();
    EXPECT_EQ(map->Page(), 2) << "no page after the last";
    map->OnPreviousPageBtnClick();
    map->OnPreviousPageBtnClick();
    // One step more than there are pages to go back: 2 to 1, 1 to 0, and the third must stay at 0.
    map->OnPreviousPageBtnClick();
    EXPECT_EQ(map->Page(), 0);
    cells = shown();
    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells[0]->StarsShown(), 3);
    EXPECT_EQ(cells[1]->StarsShown(), 1);
    // Index 2 lies within the reach but has no recorded win, so it is shown with no stars.
    EXPECT_EQ(cells[2]->StarsShown(), 0);

    // A cell plays its level: the game resumes and loads it.
    int chosen = -1;
    map->LevelChosenEvent.Subscribe([&chosen](int level) { chosen = level; });
    cells[1]->Owner().GetComponent<engine::Button>()->Click();
    // The click is followed by a third of a second of frames, giving the chosen level time to load
    // before the pause and the level index are read.
    game.Frames(20);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(game.Runtime().FindFirst<GamePause>()->IsPaused());
    EXPECT_EQ(game.Runtime().FindFirst<LevelManager>()->CurrentLevelIndex(), 1);
}

}  // namespace
