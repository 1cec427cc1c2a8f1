/*
 * Checks how a level ends: the first result counts, and later ones are dropped. The tests raise
 * the spawner's events or damage the tower directly, then step time past the victory show to see
 * which result the fixture recorded. Between the last enemy's death and the end of that show the
 * level can still be lost. The last test covers loading, where a newer request replaces one still
 * under way.
 */
#include "FlowFixture.h"

#include "actors/EnemySpawner.h"
#include "actors/Tower.h"
#include "flow/LevelLoader.h"

namespace {

class LevelEnd : public FlowFixture {
protected:
    std::vector<float> progress;
    void SetUp() override
    {
        OpenScene();
        // Subscribed before any level is played, so a progress value sent too early would be
        // recorded as well.
        levels->LevelProgressUpdateEvent.Subscribe([this](float p) { progress.push_back(p); });
    }
    // Counts the characters the spawner has put under its point. A level must be loaded, since
    // Level() is null before that.
    int Friends() const { return Level()->Owner().GetTransform().Find("Spawner/Point")->ChildCount(); }
};

TEST_F(LevelEnd, TheTowerFallingDuringTheVictoryShowLosesTheLevelAndNoWinFollows)
{
    StartLevel();
    Level()->Spawner()->AllEnemiesKilledEvent.Raise();
    // Two seconds fall inside the victory show, so the win is pending but not yet reported when
    // the tower falls.
    StepSeconds(2.0f);
    EXPECT_TRUE(completions.empty());

    ::Tower* tower = Level()->TowerComponent();
    ASSERT_NE(tower, nullptr);
    tower->GetDamage(1000);
    EXPECT_TRUE(tower->IsDestroyed());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(game->State(), GameManager::FlowState::Lost);

    // The victory show runs out: its completion is dropped, and so is a second failure.
    StepSeconds(3.0f);
    detector->OnWrongAction();
    StepSeconds(1.0f);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_FALSE(engine::Preferences::HasKey(LevelManager::CurrentLevelKey));
    EXPECT_EQ(game->LevelsWon(), 0);
    EXPECT_EQ(game->LevelsLost(), 1);
}

TEST_F(LevelEnd, AWinArrivesOnlyAfterTheVictoryShow)
{
    StartLevel();
    Level()->Spawner()->AllEnemiesKilledEvent.Raise();
    // The two steps straddle the end of the show: 0.1 s before it there is no completion, and 0.2
    // s later, 0.1 s past it, there is one.
    StepSeconds(LevelEnvironment::VictoryShowSeconds - 0.1f);
    EXPECT_TRUE(completions.empty());
    StepSeconds(0.2f);
    ASSERT_EQ(completions.size(), 1u);
    // A failure after the win is dropped.
    Level()->TowerComponent()->GetDamage(1000);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(game->State(), GameManager::FlowState::Won);
}

TEST_F(LevelEnd, ProgressReachesTheHudOnlyWhileTheLevelIsPlayed)
{
    ASSERT_TRUE(StepUntil([this] { return Level() != nullptr; }));
    // The level is loaded but not started, so this 0.25 must not reach the HUD; after the loss the
    // same holds for 1.0, which leaves 0.5 as the only value.
    Level()->Spawner()->ProgressUpdatedEvent.Raise(0.25f);
    EXPECT_TRUE(progress.empty());
    StartLevel();
    Level()->Spawner()->ProgressUpdatedEvent.Raise(0.5f);
    EXPECT_EQ(progress, std::vector<float>{0.5f});
    detector->OnWrongAction();
    Level()->Spawner()->ProgressUpdatedEvent.Raise(1.0f);
    EXPECT_EQ(progress, std::vector<float>{0.5f});
}

TEST_F(LevelEnd, LosingStopsTheWavesButKeepsTheCharactersAlreadySpawned)
{
    StartLevel();
    EXPECT_EQ(Level()->BlueCharacterCount(), 5);
    // The wave without enemies pauses 0.5 s; then a friend every 1.5 s.
    StepSeconds(2.2f);
    const int spawned = Friends();
    EXPECT_GE(spawned, 1);
    EXPECT_LT(spawned, 3);
    detector->OnWrongAction();
    // At one friend every 1.5 s, five seconds would bring about three more if the waves still ran.
    StepSeconds(5.0f);
    EXPECT_EQ(Friends(), spawned);
}

TEST_F(LevelEnd, ALaterLoadSupersedesOneStillWaitingSoOnlyOneLevelIsCreated)
{
    ASSERT_TRUE(StepUntil([this] { return Level() != nullptr; }));
    engine::SceneObject* container = levels->GetComponent<LevelLoader>()->LevelContainer();
    // Moving the container off the origin makes local and world position differ, so the last two
    // checks can tell them apart.
    container->GetTransform().SetPosition({0, 5, 0});
    levels->StartRoutine(levels->LoadLevel(1));
    // Two frames leave the load of level 1 still waiting when level 0 is requested. The two
    // recorded loads are therefore the opening one and the last request.
    Step(2);
    levels->StartRoutine(levels->LoadLevel(0));
    StepSeconds(0.5f);
    ASSERT_EQ(container->GetTransform().ChildCount(), 1);
    EXPECT_EQ(loads.size(), 2u);
    engine::SceneObject& level = container->GetTransform().GetChild(0)->Owner();
    EXPECT_EQ(level.Name(), "Level_a");
    // At the container's origin, whatever the template's own position.
    EXPECT_EQ(level.GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(level.GetTransform().Position(), engine::Vector3(0, 5, 0));
}

}  // namespace
