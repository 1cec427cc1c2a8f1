/*
 * Checks when a touch may start a level and what the stored level index does to the choice of
 * level. Most tests open the fixture's scene, drive it frame by frame and compare the frame
 * numbers recorded from the events for loading, start, win, loss and restart. The order matters
 * throughout: the stored index is written before the scene is opened, and a touch counts only
 * after the level has loaded and the tutorial has had its frame. Tests of damaged values build
 * their own runtime for each value.
 */
#include "FlowFixture.h"

#include "actors/EnemySpawner.h"
#include "engine/scene/ContentError.h"
#include "engine/ui/Toggle.h"

namespace {

class GameStart : public FlowFixture {};

TEST_F(GameStart, ATouchHeldFromTheFirstFrameStartsTheLevelAtFrame31)
{
    OpenScene();
    // Pressed before any frame has run and never lifted, so the start depends on the frame count
    // and not on the moment of the touch.
    Touch();
    Step(30);
    EXPECT_TRUE(starts.empty());
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(ui->IsTutorialShown());
    Step();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].frame, 31);
    EXPECT_EQ(starts[0].index, 0);
    EXPECT_TRUE(game->IsGameStarted());
    // The manager's component is disabled once the level has started.
    EXPECT_FALSE(game->IsEnabled());
    EXPECT_FALSE(ui->IsTutorialShown());
    // The touch stays held: nothing starts again.
    Step(60);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(game->State(), GameManager::FlowState::Playing);
}

TEST_F(GameStart, ATouchThatAWidgetTakesDoesNotStartTheLevel)
{
    OpenScene();
    engine::SceneObject& hud = runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>("ui/widgets.json"));
    const engine::Toggle& toggle = *hud.GetTransform().Find("Switch")->Owner().GetComponent<engine::Toggle>();
    ASSERT_TRUE(StepUntil([this] { return game->IsReadyForTouch() && Frame() > 30; }));
    Touch();  // on the switch in the middle of the screen, held a second and slid off
    Step(30);
    // Slides away from the switch with the finger still down; the touch goes on belonging to the
    // widget it began on.
    input->MoveTo({100, 600});
    Step(30);
    Lift();
    Step();
    EXPECT_TRUE(starts.empty()) << "the switch had the touch";
    EXPECT_TRUE(ui->IsTutorialShown());
    Touch();
    Step();
    Lift();
    Step();
    EXPECT_TRUE(toggle.IsOn()) << "a tap on the switch flips it";
    EXPECT_TRUE(starts.empty());

    // The counter-check: the same scene starts on the next frame when the touch misses the
    // widgets, so it was the switch that held the start back, not a game that was unready.
    input->Press({100, 600});  // beside the widgets
    Step();
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(GameStart, ALateSceneWaitsForItsLevelAndOneFrameBeforeATouchCounts)
{
    // The frame count runs from the start of the run, so it is past 30 before the scene.
    Step(40);
    OpenScene();
    Touch();
    ASSERT_TRUE(StepUntil([this] { return !starts.empty(); }, 120));
    // If the level loads in frame 42, the start comes in frame 44.
    ASSERT_EQ(loads.size(), 1u);
    // The load, one frame for the tutorial, then the check of the next frame.
    EXPECT_EQ(starts[0].frame, loads[0].frame + 2);
    // The load falls after frame 40, so the 30-frame wait is long over and cannot be what delays
    // the start.
    EXPECT_GT(loads[0].frame, 40);
    ASSERT_NE(detector->SpawnedLevelEnvironment(), nullptr);
    EXPECT_EQ(detector->SpawnedLevelEnvironment(), Level());
    // The tutorial appeared one frame after the load and went with the start.
    EXPECT_FALSE(ui->IsTutorialShown());
    Step(30);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_FALSE(ui->IsTutorialShown());
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 0);
}

TEST_F(GameStart, AfterAWinTouchesStartNothingUntilTheNextLevelHasLoadedAndAFrameHasPassed)
{
    // The fixture has two small levels, so index 4 lies beyond them and is reached by repeating.
    // Events and preferences use this index from 0, while GetCurrentLevel counts from 1 and gives
    // 5.
    engine::Preferences::SetInt(LevelManager::CurrentLevelKey, 4);
    OpenScene();
    StartLevel();
    EXPECT_EQ(starts.back().index, 4);
    EXPECT_EQ(levels->GetCurrentLevel(), 5);

    // Raised by hand because the fixture's spawner has no enemies whose deaths could raise it.
    Level()->Spawner()->AllEnemiesKilledEvent.Raise();
    // The completion is reported after the victory has been shown; the extra 0.1 seconds adds six
    // frames to be past it.
    StepSeconds(LevelEnvironment::VictoryShowSeconds + 0.1f);
    ASSERT_EQ(completions.size(), 1u);
    // The won index, although the next one is already stored.
    EXPECT_EQ(completions[0].index, 4);
    EXPECT_EQ(engine::Preferences::GetInt(LevelManager::CurrentLevelKey), 5);
    // The stored index has moved on to 5, but the level in play stays 4 until the next one is
    // asked for.
    EXPECT_EQ(levels->CurrentLevelIndex(), 4);
    EXPECT_EQ(game->State(), GameManager::FlowState::Won);
    EXPECT_TRUE(ui->IsLevelUpShown());

    // This touch is never lifted. It starts nothing now, and it is the one that starts the next
    // level further down.
    Touch();
    Step(30);
    EXPECT_EQ(starts.size(), 1u);

    ui->OnNextLevelBtnClick();
    // The index changes within the click itself, while the level arrives in a later frame. Going
    // on to the next level is not a restart, so no restart event is expected.
    EXPECT_EQ(levels->CurrentLevelIndex(), 5);
    EXPECT_TRUE(restarts.empty());
    ASSERT_TRUE(StepUntil([this] { return loads.size() == 2; }));
    const int loaded = loads[1].frame;
    Step();
    EXPECT_EQ(starts.size(), 1u) << "the tutorial frame after the load";
    EXPECT_TRUE(ui->IsTutorialShown());
    Step();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].frame, loaded + 2);
    EXPECT_EQ(starts[1].index, 5);
    EXPECT_EQ(game->LevelsWon(), 1);
}

TEST_F(GameStart, ReplayRaisesTheRestartBeforeTheReloadAndStoresNothing)
{
    OpenScene();
    StartLevel();
    detector->OnWrongAction();
    // The failure is raised inside the call, with no frame in between.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(game->State(), GameManager::FlowState::Lost);
    // Twelve frames for the game over screen to appear.
    StepSeconds(0.2f);
    EXPECT_TRUE(ui->IsGameOverShown());

    ui->OnReplayBtnClick();
    // Listeners hear of the restart during the click, while the second load is still to come, so
    // they can still act before the new level arrives.
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].index, 0);
    EXPECT_EQ(loads.size(), 1u) << "the restart comes before the reload";
    EXPECT_EQ(game->State(), GameManager::FlowState::Loading);
    ASSERT_TRUE(StepUntil([this] { return loads.size() == 2; }));
    EXPECT_EQ(loads[1].index, 0);
    // The level played was index 0 because no index was stored, and neither the loss nor the
    // replay has written one.
    EXPECT_FALSE(engine::Preferences::HasKey(LevelManager::CurrentLevelKey));
    EXPECT_EQ(game->LevelsLost(), 1);
}

TEST_F(GameStart, ADamagedStoredIndexPlaysTheFirstLevelAndKeepsTheStoredValue)
{
    // One value below the accepted range and one above it, the largest 32-bit int.
    for (const int stored : {-3, 2147483647}) {
        engine::Preferences::SetInt(LevelManager::CurrentLevelKey, stored);
        // Cleared in each round, so the warning found below belongs to this value and not to the
        // one before.
        engine::Log::ClearCaptured();
        // The index is read when the scene starts, so each value needs a new runtime; the
        // singletons then answer for the scene opened in it.
        engine::Runtime fresh{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR}};
        fresh.AddSceneNow("flow/game_scene.json");
        fresh.RunFrame(1.0f / 60);
        EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 0) << stored;
        EXPECT_TRUE(
            engine::Log::ContainsCaptured(engine::LogLevel::Warning, "\"CurrentLevel\" is " + std::to_string(stored)));
        // The damaged value is passed over, not overwritten with 0.
        EXPECT_EQ(engine::Preferences::GetInt(LevelManager::CurrentLevelKey), stored);
    }
}

TEST_F(GameStart, ALevelEntryWithNothingToLoadStopsTheGameWithItsMessage)
{
    // The level rules refuse such a catalogue before a run; a scene opened without them
    // must not sit in play with no level.
    engine::Preferences::SetInt(LevelManager::CurrentLevelKey, 1);
    // Caught by hand so that the message can be checked as well as the type. The error may come
    // from adding the scene or from one of the ten frames. Stored index 1 is named "Level 2",
    // counted from 1.
    try {
        runtime.AddSceneNow("flow/game_scene_without_level_b.json");
        Step(10);
        ADD_FAILURE() << "expected a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Level 2 has no level to load"), std::string::npos) << e.what();
    }
}

TEST_F(GameStart, AStoredIndexOfAnotherKindIsNamedInAWarning)
{
    struct Case {
        // A function and not a value, because the three cases write to the same key with different
        // types and each must be stored just before its own run.
        std::function<void()> store;
        std::string shown;
    };
    const Case cases[] = {
        {[] { engine::Preferences::SetString(LevelManager::CurrentLevelKey, "5"); }, "the text \"5\""},
        {[] { engine::Preferences::SetString(LevelManager::CurrentLevelKey, "abc"); }, "the text \"abc\""},
        {[] { engine::Preferences::SetFloat(LevelManager::CurrentLevelKey, 5.0f); }, "the real 5"},
    };
    for (const Case& c : cases) {
        c.store();
        engine::Log::ClearCaptured();
        engine::Runtime fresh{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR}};
        fresh.AddSceneNow("flow/game_scene.json");
        fresh.RunFrame(1.0f / 60);
        // Even the text "5" and the real number 5 are not converted: a value that is not stored as
        // an integer plays the first level.
        EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 0) << c.shown;
        EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "\"CurrentLevel\" is " + c.shown))
            << c.shown;
    }
}

TEST_F(GameStart, AWinAtTheLastStorableIndexStoresAnIndexTheNextStartAccepts)
{
    engine::Preferences::SetInt(LevelManager::CurrentLevelKey, 1'000'000'000);
    OpenScene();
    StartLevel();
    // Far beyond the two levels of the fixture, yet it is accepted and a level is played for it.
    EXPECT_EQ(levels->CurrentLevelIndex(), 1'000'000'000);
    Level()->Spawner()->AllEnemiesKilledEvent.Raise();
    StepSeconds(LevelEnvironment::VictoryShowSeconds + 0.1f);
    ASSERT_EQ(completions.size(), 1u);
    // The largest index a start accepts; one more would be refused as damaged.
    EXPECT_EQ(engine::Preferences::GetInt(LevelManager::CurrentLevelKey), 1'000'000'000);
}

}  // namespace
