// The tower attacker's cycle: search every 8 frames, damage at the clip's hit moment,
// cool-down after the clip's end, cancelling on an empty search or an animation reset,
// three times the damage on a friendly character, and the freeze when the level is lost.

#include "ActorsFixture.h"

#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/EnemyTowerAttacker.h"
#include "actors/HealthController.h"
#include "actors/HumanoidAnimationController.h"
#include "actors/ICharacterMovement.h"
#include "actors/Tower.h"
#include "common/GameSignals.h"
#include "common/Layers.h"
#include "common/Tags.h"
#include "engine/animation/Animator.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"

namespace {

// Places one enemy within reach of the tower with its movement switched off, so that it stays put
// and only the attack cycle runs. The tests call the animation controller's OnAttack and
// FinishAttack themselves to stand for the clip's hit moment and end, and read the tower's health
// in between.
class AttackerTest : public ActorsTest {
protected:
    AttackerTest()
    {
        Spawn("actors/walk_level.json");
        engine::SceneObject& enemy = SpawnAt("actors/enemy.json", {4.4f, 0.9f, 0});
        movement = enemy.GetComponent<EnemyMovement>();
        movement->SetEnabled(false);
        attacker = enemy.GetComponent<EnemyTowerAttacker>();
        animation = enemy.GetTransform().Find("Model")->Owner().GetComponent<HumanoidAnimationController>();
        animator = enemy.GetTransform().Find("Model")->Owner().GetComponent<engine::Animator>();
        body = enemy.GetComponent<engine::RigidBody2D>();
        RunFrames(1);
        tower = Tower::Instance();
    }

    // Steps one frame at a time and stops as soon as HasAttacked is true, so a test goes on right
    // after the attack begins and before its hit. The default of 20 frames covers two search
    // periods of 8.
    bool RunUntilAttacking(int frames = 20)
    {
        for (int i = 0; i < frames && !attacker->HasAttacked(); ++i) RunFrames(1);
        return attacker->HasAttacked();
    }
    engine::CircleCollider2D* reach() const
    {
        return attacker->Owner().GetTransform().Find("Reach")->Owner().GetComponent<engine::CircleCollider2D>();
    }
    int TowerHealth() const { return tower->GetHealthController()->CurrentHealth(); }

    EnemyMovement* movement = nullptr;
    EnemyTowerAttacker* attacker = nullptr;
    HumanoidAnimationController* animation = nullptr;
    engine::Animator* animator = nullptr;
    engine::RigidBody2D* body = nullptr;
    Tower* tower = nullptr;
};

TEST_F(AttackerTest, OneAttackDealsItsDamageAtTheHitAndWaitsForTheCoolDown)
{
    ASSERT_TRUE(RunUntilAttacking());
    EXPECT_EQ(attacker->CurrentTower(), tower);
    EXPECT_TRUE(animator->GetBool("Attack"));
    EXPECT_FLOAT_EQ(animation->AttackLayerWeight(), 1.0f);
    EXPECT_EQ(TowerHealth(), 100) << "nothing before the clip's hit moment";

    animation->OnAttack();
    EXPECT_EQ(TowerHealth(), 90);

    animation->FinishAttack();
    EXPECT_EQ(attacker->CurrentTower(), nullptr);
    EXPECT_FALSE(animator->GetBool("Attack"));
    // HasAttacked covers the cool-down as well as the attack, so it is CurrentTower that tells an
    // attack under way from waiting.
    EXPECT_TRUE(attacker->HasAttacked()) << "cooling down";
    animation->OnAttack();
    EXPECT_EQ(TowerHealth(), 90) << "no target while cooling down";

    // The two waits bracket the next attack: no target after 0.8 s, a target after 1.3 s in all.
    RunSeconds(0.8f);
    EXPECT_EQ(attacker->CurrentTower(), nullptr) << "the period has not passed";
    RunSeconds(0.5f);
    EXPECT_EQ(attacker->CurrentTower(), tower) << "a later search found the tower again";
    animation->OnAttack();
    EXPECT_EQ(TowerHealth(), 80);
}

TEST_F(AttackerTest, TheReachIsCentredOnTheColliderObjectNotOnItsOffset)
{
    // If the offset counted, the circle would lie about 20 units left of the enemy, away from the
    // tower, and no attack would start.
    reach()->SetOffset({-20, 0});
    ASSERT_TRUE(RunUntilAttacking());
    EXPECT_EQ(attacker->CurrentTower(), tower);
}

TEST_F(AttackerTest, LeavingTheReachCancelsTheCoolDownAtOnce)
{
    ASSERT_TRUE(RunUntilAttacking());
    animation->FinishAttack();
    // Ten frames are enough for one search to come up empty, far sooner than the 0.8 s after which
    // the first test still finds the enemy cooling down.
    body->SetPosition({-4, 0.9f});
    RunFrames(10);
    EXPECT_FALSE(attacker->HasAttacked());
    EXPECT_EQ(attacker->CurrentTower(), nullptr);
}

TEST_F(AttackerTest, AnAnimationResetClearsTheTargetAndTheCoolDown)
{
    ASSERT_TRUE(RunUntilAttacking());
    animation->Reset();
    EXPECT_FALSE(attacker->HasAttacked());
    EXPECT_EQ(attacker->CurrentTower(), nullptr);
    animation->OnAttack();
    EXPECT_EQ(TowerHealth(), 100);
}

TEST_F(AttackerTest, LosingTheLevelFreezesTheEnemyWhichCheers)
{
    // The fixture switched movement off, so it is switched on again here; otherwise the check that
    // it ends up disabled would prove nothing.
    movement->SetEnabled(true);
    ASSERT_TRUE(RunUntilAttacking());
    GameSignals::Current().LevelFailEvent.Raise(0);

    EXPECT_FALSE(attacker->IsEnabled());
    EXPECT_FALSE(movement->IsEnabled());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), engine::Vector2::Zero());
    EXPECT_FALSE(animation->IsEnabled()) << "facing and speed stop updating";
    EXPECT_TRUE(animator->IsTriggerSet("Happy"));
    EXPECT_EQ(animation->AttackLayerWeight(), 0.0f);

    // The late hit moment tests the attack already begun, and the two seconds, longer than a
    // cool-down, test that no new one follows.
    animation->OnAttack();
    RunSeconds(2);
    EXPECT_EQ(TowerHealth(), 100) << "the attack under way deals nothing";
    EXPECT_FALSE(attacker->HasAttacked());
}

TEST_F(AttackerTest, AFriendlyCharacterInReachTakesThreeTimesTheDamage)
{
    // The enemy is moved away from the tower and the friend placed 0.6 to its right, so the blow
    // falls on the friend.
    body->SetPosition({-3, 0.9f});
    engine::SceneObject& friendly = SpawnAt("actors/walking_friend.json", {-2.4f, 0.9f, 0});
    auto* walker = friendly.GetComponent<BlueCharacterMovement>();
    const HealthController& health = *friendly.GetComponent<Enemy>()->GetHealthController();

    ASSERT_TRUE(RunUntilAttacking());
    EXPECT_EQ(attacker->CurrentBlueCharacter(), walker);
    animation->OnAttack();
    // The expected loss is worked out from DamageHP, so this checks the factor of three whatever
    // damage the template sets.
    EXPECT_EQ(health.CurrentHealth(), health.MaxHealth() - 3 * attacker->DamageHP());
    EXPECT_EQ(walker->State(), BlueCharacterMovement::MovementState::Detached) << "the blow knocks it off its path";
    EXPECT_EQ(TowerHealth(), 100);
}

}  // namespace
