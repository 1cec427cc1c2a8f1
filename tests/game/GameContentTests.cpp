// The game's own content: the catalogue and its levels, and the game scene playing them.

#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/EnemySpawner.h"
#include "actors/EnemyTargetManager.h"
#include "actors/HealthController.h"
#include "actors/Tower.h"
#include "app/AllTypes.h"
#include "common/Tags.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "flow/GameManager.h"
#include "flow/LevelCompleteDetector.h"
#include "flow/LevelDataProvider.h"
#include "flow/LevelEnvironment.h"
#include "flow/LevelLoader.h"
#include "flow/LevelManager.h"
#include "flow/WinAnimPlayer.h"
#include "hud/LessonPanel.h"
#include "hud/UIController.h"
#include "interaction/TurretSlot.h"
#include "paths/Graph.h"
#include "support/GameSceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Preferences are emptied before and after each test, because the game scene takes its starting
// level from them and an index left by one test would open another level in the next.
class GameContent : public GameSceneTest {
protected:
    GameContent() : GameSceneTest({flingkeep::RegisterAllTypes}, FLINGKEEP_CONTENT_DIR)
    {
        engine::Preferences::Use(nullptr);
        engine::Preferences::DeleteAll();
    }
    ~GameContent() override { engine::Preferences::DeleteAll(); }

    // Builds a template under a switched-off holder, so a test can read the components of a level
    // without playing it. The holder is made on the first call and reused. Levels inspected
    // earlier stay under it, so searches must start from the returned object, not from the
    // runtime, or they would mix several levels.
    engine::SceneObject& Inspect(const std::string& path)
    {
        if (_holder == nullptr) {
            _holder = &runtime.CreateObject("Inspection");
            // Switched off before anything is placed under it, so that no template spends a moment
            // under an active parent.
            _holder->SetActive(false);
        }
        return runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>(path), _holder);
    }

private:
    // Null until the first Inspect; the runtime creates the object, and nothing here deletes it.
    engine::SceneObject* _holder = nullptr;
};

// Facts of one level, gathered in catalogue order, so facts[i] belongs to the level that messages
// call i + 1.
struct LevelFacts {
    int towerHp = 0;
    int enemies = 0;
};

TEST_F(GameContent, TheCatalogueRepeatsAfterItsFirstLevelsAndItsLevelsGrowHarder)
{
    LevelDataProvider* catalogue = Inspect("levels/catalogue.json").GetComponent<LevelDataProvider>();
    ASSERT_NE(catalogue, nullptr);
    const int n = static_cast<int>(catalogue->Levels().size());
    EXPECT_GE(n, 3);
    // At least one level must lie past the repeat index, or there would be nothing to repeat.
    EXPECT_GT(n, catalogue->RepeatAfterIndex());
    EXPECT_EQ(catalogue->FixedLevelIndex(), -1);

    std::vector<LevelFacts> facts;
    for (const LevelData& entry : catalogue->Levels()) {
        ASSERT_NE(entry.levelTemplate.Get(), nullptr);
        engine::SceneObject& level = Inspect(entry.levelTemplate->Path());
        const std::string name = entry.levelTemplate->Path();
        LevelEnvironment* environment = level.GetComponent<LevelEnvironment>();
        ASSERT_NE(environment, nullptr) << name;
        ASSERT_NE(environment->Tower(), nullptr) << name;
        ::Tower* tower = environment->Tower()->GetComponent<::Tower>();
        ASSERT_NE(tower, nullptr) << name;
        EnemySpawner* spawner = environment->Spawner();
        ASSERT_NE(spawner, nullptr) << name;

        // Waves grow within the level: the last is the largest.
        const auto& waves = spawner->Waves();
        ASSERT_GE(waves.size(), 3u) << name;
        // Each wave is compared with the last one, not with its neighbour, so a breather is
        // allowed: 3, 2, 5 passes, while 3, 5, 4 fails because 5 exceeds 4. The size check above
        // keeps back() valid.
        for (const auto& wave : waves) EXPECT_LE(wave.EnemiesCount, waves.back().EnemiesCount) << name;

        // Every spawn point announces its characters.
        const auto points = level.FindAllInChildren<engine::ParticleEmitter>(true);
        int announcing = 0;
        for (engine::ParticleEmitter* emitter : points)
            announcing += emitter->Owner().CompareTag(Tags::Respawn) ? 1 : 0;
        EXPECT_GE(announcing, 2) << name;
        // The two counts come from different places, the tagged emitters in the hierarchy and the
        // spawner's own figure. Three spawn points with two tagged emitters would give 2 against 3
        // and fail.
        EXPECT_EQ(announcing, spawner->SpawnPointCount()) << name;

        // Ground, ramps and walls, each with its tag.
        int grounds = 0, ramps = 0, walls = 0;
        level.VisitHierarchy([&](engine::SceneObject& o) {
            grounds += o.CompareTag(Tags::Ground) ? 1 : 0;
            ramps += o.CompareTag(Tags::Ramp) ? 1 : 0;
            walls += o.CompareTag(Tags::Wall) ? 1 : 0;
        });
        EXPECT_GE(grounds, 1) << name;
        EXPECT_GE(ramps, 1) << name;
        EXPECT_GE(walls, 1) << name;
        Graph* graph = level.FindInChildren<Graph>(true);
        ASSERT_NE(graph, nullptr) << name;
        EXPECT_FALSE(graph->floorEdges.empty()) << name;

        facts.push_back({tower->GetHealthController()->MaxHealth(), spawner->CalculateEnemyCount()});
    }
    // Thirty levels; after the three tutorial levels the catalogue repeats the rest. The
    // waves grow in steps with breathers between them: every block of five levels brings
    // more enemies in all than the block before it, and the last level brings the most.
    EXPECT_GE(n, 30);
    EXPECT_EQ(catalogue->RepeatAfterIndex(), 3);
    int previousBlock = 0;
    // Steps over whole blocks of five; with 30 levels block runs 0, 5, up to 25, and the message
    // for block 5 reads "levels 6 to 10". Levels left over after the last whole block are not
    // summed here, but the loop below still compares them.
    for (std::size_t block = 0; block + 5 <= facts.size(); block += 5) {
        int enemies = 0;
        for (std::size_t i = block; i < block + 5; ++i) enemies += facts[i].enemies;
        // Strictly greater, so equal blocks fail, and the first block must bring at least one
        // enemy to beat the initial 0.
        EXPECT_GT(enemies, previousBlock) << "levels " << block + 1 << " to " << block + 5;
        previousBlock = enemies;
    }
    for (std::size_t i = 0; i < facts.size(); ++i) {
        // A level may tie with the last one but not exceed it.
        EXPECT_LE(facts[i].enemies, facts.back().enemies) << "level " << i + 1;
    }
}

TEST_F(GameContent, TheGameSceneHoldsItsManagersAndCamera)
{
    runtime.AddSceneNow("scenes/game.json");
    // Components start with the frame after the scene is added, so one frame runs before they are
    // looked up.
    runtime.RunFrame(1.0f / 60);
    LevelManager* levels = LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    engine::SceneObject& manager = levels->Owner();
    EXPECT_NE(manager.GetComponent<LevelDataProvider>(), nullptr);
    // Fatal on failure, because the next check reads through this pointer.
    ASSERT_NE(manager.GetComponent<LevelLoader>(), nullptr);
    EXPECT_NE(manager.GetComponent<LevelLoader>()->LevelContainer(), nullptr);
    EXPECT_NE(manager.GetComponent<LevelCompleteDetector>(), nullptr);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(UIController::Instance(), nullptr);
    EXPECT_NE(EnemyTargetManager::Instance(), nullptr);
    EXPECT_NE(WinAnimPlayer::Instance(), nullptr);

    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().z, -20.0f);
    EXPECT_EQ(camera->GetTransform().Forward(), engine::Vector3(0, 0, 1));
    // Warnings count as failures too: the shipped scene has to open with a silent log.
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 0);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 0);
}

// Every turret slot of the shipped levels shows whole on the 540x960 screen of the game
// camera, its price at least 18 pixels high.
TEST_F(GameContent, TurretSlotsAndTheirPricesAreWhollyOnScreenAndLegible)
{
    // The scene is opened for its camera; the slots measured below come from separately inspected
    // levels.
    runtime.AddSceneNow("scenes/game.json");
    runtime.RunFrame(1.0f / 60);
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Vector2 screen = camera.PixelSize();
    // Projects the two opposite corners of a box and keeps a margin of 2 pixels: on a 540x960
    // screen x may run from 2 to 538 and y from 2 to 958.
    auto onScreen = [&](const engine::Bounds& box) {
        const engine::Vector3 lo = camera.WorldToScreen(box.Min()), hi = camera.WorldToScreen(box.Max());
        return lo.x >= 2 && lo.y >= 2 && hi.x <= screen.x - 2 && hi.y <= screen.y - 2;
    };
    int slots = 0;
    for (int level = 1; level <= 30; ++level) {
        // The number is padded to two digits, so level 1 reads levels/level_01.json.
        const std::string file = fmt::format("levels/level_{:02}.json", level);
        for (TurretSlot* slot : Inspect(file).FindAllInChildren<TurretSlot>(true)) {
            SCOPED_TRACE(file + ": " + slot->Owner().Name());
            ++slots;
            for (engine::Renderer* picture : slot->Owner().FindAllInChildren<engine::Renderer>(true)) {
                SCOPED_TRACE(picture->Owner().Name());
                EXPECT_TRUE(onScreen(picture->Bounds()));
            }
            const engine::TextLabel& price = *slot->Owner().FindInChildren<engine::TextLabel>(true);
            // The height in pixels is the distance on screen between the label's position and a
            // point one font size above it in the world. At 48 pixels per unit, for instance, a
            // font size of 0.5 gives 24.
            const engine::Vector3 at = price.GetTransform().Position();
            const float pixels = camera.WorldToScreen(at + engine::Vector3(0, price.FontSize(), 0)).y -
                                 camera.WorldToScreen(at).y;
            EXPECT_GE(pixels, 18.0f);
        }
    }
    // Guards the loops themselves: if the search found no slots, the checks inside would never run
    // and the test would pass without measuring anything.
    EXPECT_GE(slots, 15);
}

// Each level of the catalogue, played from the game scene without defending: its
// walkers reach the tower (or its friendly characters) and hurt it.
class LevelPlay : public GameContent, public ::testing::WithParamInterface<int> {
protected:
    // Opens the game scene on level GetParam() and touches to start it.
    void StartTheLevel()
    {
        // Has to be stored before the scene is added, since the level manager picks its level from
        // this value when it starts.
        engine::Preferences::SetInt(LevelManager::CurrentLevelKey, GetParam());
        auto source = std::make_unique<engine::ProgrammableInputSource>();
        // Kept because the input system takes over ownership of the source on the next line, while
        // the test still has to press and release through it.
        engine::ProgrammableInputSource* input = source.get();
        runtime.Input().AddSource(std::move(source));
        runtime.AddSceneNow("scenes/game.json");
        game = GameManager::Instance();
        // Waits at most 600 frames, ten seconds of game time, for the level to load and for the
        // frame count to pass 30; a touch does not start a level before that.
        for (int i = 0; i < 600 && !(game->IsReadyForTouch() && runtime.Clock().frameCount > 30); ++i) {
            runtime.RunFrame(1.0f / 60);
        }
        // The press needs a frame of its own before the release, or the game would never see the
        // finger down.
        input->Press({270, 300});
        runtime.RunFrame(1.0f / 60);
        input->Release();
        ASSERT_TRUE(game->IsGameStarted());
        // A level that teaches something holds its waves until its lesson is closed, with a
        // tap as a player closes it.
        runtime.RunFrame(1.0f / 60);
        // The lesson is looked for one frame after the start. Levels without an open lesson skip
        // the tap.
        if (LessonPanel* lessons = LessonPanel::Instance(); lessons != nullptr && lessons->IsOpen()) {
            input->Press({270, 300});
            for (int i = 0; i < 3; ++i) runtime.RunFrame(1.0f / 60);
            input->Release();
            runtime.RunFrame(1.0f / 60);
            ASSERT_FALSE(lessons->IsOpen());
        }
    }
    // Null until StartTheLevel has opened the scene.
    GameManager* game = nullptr;
};

TEST_P(LevelPlay, WalkersReachTheTower)
{
    StartTheLevel();

    ::Tower* tower = LevelManager::Instance()->CurrentLevelEnvironment()->TowerComponent();
    ASSERT_NE(tower, nullptr);
    HealthController* health = tower->GetHealthController();
    // Read after the start and before the first walker can arrive, as the mark that any damage is
    // measured against.
    const int full = health->CurrentHealth();
    int walking = 0;
    // On a level with friendly characters the walkers may go for them first and end the
    // level through them before the tower is touched.
    for (int i = 0; i < 60 * 40 && health->CurrentHealth() == full && game->State() != GameManager::FlowState::Lost;
         ++i) {
        runtime.RunFrame(1.0f / 60);
        // Samples twice a second of game time. The same walker is counted again in each sample it
        // is still walking in, so the sum shows that walking happened, not how many walked.
        if (i % 30 == 0) {
            for (EnemyMovement* walker : runtime.FindAll<EnemyMovement>()) {
                walking += walker->State() == EnemyMovement::MovementState::FollowPath ? 1 : 0;
            }
        }
    }
    EXPECT_TRUE(health->CurrentHealth() < full || game->State() == GameManager::FlowState::Lost)
        << "no walker reached the tower or a friend";
    // Damage alone is not enough: at least one character must have been seen following its path.
    EXPECT_GT(walking, 0);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 0);
}

TEST_P(LevelPlay, KillingEveryEnemyWinsTheLevelAndStoresTheNext)
{
    StartTheLevel();
    int killed = 0;
    // Gives the level up to 5400 frames, 90 seconds, and stops as soon as it is won or lost.
    for (int i = 0; i < 60 * 90 && game->State() == GameManager::FlowState::Playing; ++i) {
        runtime.RunFrame(1.0f / 60);
        for (Enemy* enemy : runtime.FindAll<Enemy>()) {
            // Friendly characters are spared. The killed check keeps an enemy that can still be
            // found after its death from being counted twice, which would break the comparison
            // with the spawner's total.
            if (enemy->isEnemy && !enemy->IsKilled()) {
                enemy->GetKilled();
                ++killed;
            }
        }
    }
    EXPECT_EQ(game->State(), GameManager::FlowState::Won);
    // The won level is still the current one here, as the next is loaded on request, so this
    // spawner is the one whose enemies were killed.
    EXPECT_EQ(killed, LevelManager::Instance()->CurrentLevelEnvironment()->Spawner()->TotalEnemyCount());
    // Playing index 0 must store 1. Index 29 stores 30, which is past the end of a catalogue of
    // thirty; the stored index keeps growing while the levels repeat.
    EXPECT_EQ(engine::Preferences::GetInt(LevelManager::CurrentLevelKey), GetParam() + 1);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 0);
}

// Indices count from 0 and the end is excluded, so this runs 0 to 29, the levels in files 01 to
// 30. Each of the two tests above runs once per index.
INSTANTIATE_TEST_SUITE_P(Catalogue, LevelPlay, ::testing::Range(0, 30));

}  // namespace
