// The tower's damage stages, collapse and fireworks; the target registry.

#include "ActorsFixture.h"

#include "actors/EnemyTargetManager.h"
#include "actors/HealthController.h"
#include "actors/Tower.h"
#include "engine/particles/ParticleEmitter.h"
#include "toolkit/ShakeableTransform.h"

#include <algorithm>

namespace {

// Damages a tower step by step and reads the results from its view index, the active flags of its
// parts, its emitters and its hit points; the last two tests use the target registry instead. The
// registry is created before the tower, and after the fixture's one frame the tower is already
// listed in it. Hit points start at 100 and damage adds up within a test, so the order of the hits
// decides which stage each one reaches.
class TowerTest : public ActorsTest {
protected:
    TowerTest()
    {
        targets = runtime.CreateObject("Targets").AddComponent<EnemyTargetManager>();
        towerObject = &SpawnAt("actors/tower.json", {6, 0, 0});
        tower = towerObject->GetComponent<Tower>();
        RunFrames(1);
    }

    bool Active(const char* path) const { return towerObject->GetTransform().Find(path)->Owner().IsActiveSelf(); }

    EnemyTargetManager* targets = nullptr;
    engine::SceneObject* towerObject = nullptr;
    Tower* tower = nullptr;
};

TEST_F(TowerTest, ViewsFollowTheHitPointsLost)
{
    HealthController& health = *tower->GetHealthController();
    EXPECT_EQ(health.CurrentHealth(), 100);
    EXPECT_EQ(tower->ActiveViewIndex(), 0);

    struct Step {
        int damage;
        int view;
    };
    // The hits add up: 100 falls to 90, 66, 34, 33 and 1. The first view therefore gives way
    // somewhere from 90 down to 66, and the second exactly between 34 and 33.
    for (const Step step : {Step{10, 0}, Step{24, 1}, Step{32, 1}, Step{1, 2}, Step{32, 2}}) {
        tower->GetDamage(step.damage);
        EXPECT_EQ(tower->ActiveViewIndex(), step.view) << "at " << health.CurrentHealth() << " hit points";
        EXPECT_TRUE(Active("Shake/Shine"));
        EXPECT_FALSE(tower->IsDestroyed());
    }

    tower->GetDamage(1);
    EXPECT_EQ(health.CurrentHealth(), 0);
    EXPECT_EQ(tower->ActiveViewIndex(), -1);
    EXPECT_TRUE(Active("Shake/Ruin"));
    EXPECT_FALSE(Active("Shake/Shine"));
    EXPECT_TRUE(tower->IsDestroyed());
}

TEST_F(TowerTest, AStageChangeThrowsDustAndStones)
{
    auto* dust = towerObject->GetTransform().Find("Dust")->Owner().GetComponent<engine::ParticleEmitter>();
    auto* stones = towerObject->GetTransform().Find("Stones")->Owner().GetComponent<engine::ParticleEmitter>();
    tower->GetDamage(10);
    EXPECT_FALSE(dust->IsPlaying()) << "no stage change, no debris";
    // The earlier 10 left the tower at 90, still in view 0; this hit takes it to 60, inside view
    // 1.
    tower->GetDamage(30);
    EXPECT_TRUE(dust->IsPlaying());
    EXPECT_TRUE(stones->IsPlaying());
}

TEST_F(TowerTest, AFirstHitTakingEveryHitPointCollapsesTheTowerAtOnce)
{
    tower->GetDamage(500);
    EXPECT_TRUE(tower->IsDestroyed());
    EXPECT_TRUE(Active("Shake/Ruin"));
    EXPECT_EQ(tower->ActiveViewIndex(), -1);
    tower->GetDamage(5);
    EXPECT_EQ(tower->GetHealthController()->CurrentHealth(), 0);
}

TEST_F(TowerTest, HitsShakeTheTowerWithinTheTraumaBounds)
{
    auto* shake = towerObject->GetTransform().Find("Shake")->Owner().GetComponent<ShakeableTransform>();
    tower->GetDamage(1);
    EXPECT_FLOAT_EQ(shake->trauma, shake->MiddleTrauma());
    // Both hits do 1 damage with no frame between them, so the rise from middle to maximum comes
    // from the repeated hit and not from a stronger one.
    tower->GetDamage(1);
    EXPECT_FLOAT_EQ(shake->trauma, shake->MaxTrauma());
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(shake->trauma, 0.0f);
    EXPECT_EQ(shake->GetTransform().LocalPosition(), engine::Vector3::Zero());
}

TEST_F(TowerTest, FireworksGoOffOneEveryHalfSecond)
{
    std::vector<engine::ParticleEmitter*> fireworks;
    for (const char* name : {"FireworkA", "FireworkB", "FireworkC"}) {
        fireworks.push_back(towerObject->GetTransform().Find(name)->Owner().GetComponent<engine::ParticleEmitter>());
    }
    // -1 means not started yet; 0 would not do, as it is the time recorded for a start in the
    // first frame.
    std::vector<float> started(fireworks.size(), -1.0f);
    tower->PlayFirework();
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        for (std::size_t i = 0; i < fireworks.size(); ++i) {
            if (started[i] < 0 && fireworks[i]->IsPlaying()) started[i] = frame * kFrame;
        }
    }
    // Only the spacing matters, not which firework goes first. One that did not start keeps -1,
    // sorts to the front and fails the first check.
    std::sort(started.begin(), started.end());
    EXPECT_NEAR(started[0], 0.0f, 0.05f);
    EXPECT_NEAR(started[1], 0.5f, 0.05f);
    EXPECT_NEAR(started[2], 1.0f, 0.05f);
}

TEST_F(TowerTest, TheNearestRegisteredTargetWinsAndTheTowerIsTheFallback)
{
    EXPECT_EQ(targets->Targets().size(), 1u) << "the tower registers itself";
    EXPECT_EQ(targets->GetClosestTarget({-5, 0, 0}), &towerObject->GetTransform());

    engine::SceneObject& left = runtime.CreateObject("Left");
    left.GetTransform().SetPosition({-4, 0, 0});
    engine::SceneObject& right = runtime.CreateObject("Right");
    right.GetTransform().SetPosition({0, 0, 0});
    targets->RegisterTarget(left.GetTransform());
    targets->RegisterTarget(right.GetTransform());
    targets->RegisterTarget(left.GetTransform());
    EXPECT_EQ(targets->Targets().size(), 3u);
    EXPECT_EQ(targets->GetClosestTarget({-3, 0, 0}), &left.GetTransform());
    // From -2 both Left at -4 and Right at 0 are 2 away, while the tower at 6 is 8 away.
    EXPECT_EQ(targets->GetClosestTarget({-2, 0, 0}), &left.GetTransform()) << "a tie goes to the earlier one";

    for (auto* t : targets->Targets()) targets->UnregisterTarget(*t);
    EXPECT_EQ(targets->GetClosestTarget({-3, 0, 0}), &towerObject->GetTransform());
}

TEST_F(TowerTest, ADestroyedTowerLeavesTheRegistry)
{
    runtime.Destroy(*towerObject);
    RunFrames(1);
    EXPECT_TRUE(targets->Targets().empty());
    // With the tower destroyed there is no fallback left, so the answer is null.
    EXPECT_EQ(targets->GetClosestTarget({0, 0, 0}), nullptr);
}

}  // namespace
