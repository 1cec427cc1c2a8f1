// Hit points, invulnerability, hit points per level, death and its coins.

#include "ActorsFixture.h"

#include "actors/Enemy.h"
#include "actors/HealthController.h"
#include "common/GameSignals.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RigidBody2D.h"

namespace {

// Tests single characters spawned without a level, with the level number supplied through
// GameSignals. PlayLevel has to come before StartedEnemy, because the hit points are settled by
// the time the enemy has started.
class EnemyHealthTest : public ActorsTest {
protected:
    // A fixture enemy on the ground-less fixture scene, started (its hit points are set
    // before its first frame).
    Enemy& StartedEnemy(const std::string& path = "actors/enemy.json")
    {
        engine::SceneObject& object = Spawn(path);
        // With no ground to stand on the body would fall, and its falling speed would mix into the
        // velocity checks. A template without a body is accepted.
        if (auto* body = object.GetComponent<engine::RigidBody2D>()) body->SetGravityScale(0);
        RunFrames(1);
        return *object.GetComponent<Enemy>();
    }
    static HealthController& Health(Enemy& enemy) { return *enemy.GetHealthController(); }
    // The level being played in `on`, as a level manager would report it.
    static void PlayLevel(engine::Runtime& on, int levelIndex)
    {
        // The index is captured by value, so the source can still be asked after this call has
        // returned.
        GameSignals::Of(on).SetCurrentLevelSource(&on, [levelIndex] { return levelIndex; });
    }
};

TEST_F(EnemyHealthTest, DamageEventsAndTheDeadControllerIgnoresFurtherDamage)
{
    // A bare controller has no invulnerable time of the kind Enemy adds, so blows can follow each
    // other at once.
    HealthController& health = *runtime.CreateObject("Thing").AddComponent<HealthController>();
    health.SetMaxHealth(30);
    int damaged = 0, killed = 0;
    health.GetDamageEvent.Subscribe([&] { ++damaged; });
    health.GetKilledEvent.Subscribe([&] {
        EXPECT_EQ(damaged, 2) << "the killing blow raises the damage event first";
        ++killed;
    });

    // The result tells whether the controller is dead after the call: 30 - 20 leaves 10, a third,
    // and the next 20 stops at 0, not at -10.
    EXPECT_FALSE(health.ApplyDamage(20));
    EXPECT_FLOAT_EQ(health.Percent(), 1.0f / 3.0f);
    EXPECT_TRUE(health.ApplyDamage(20));
    EXPECT_EQ(health.CurrentHealth(), 0);
    EXPECT_TRUE(health.HasBeenKilled());

    // A dead controller still answers true but raises neither event again.
    EXPECT_TRUE(health.ApplyDamage(5));
    EXPECT_EQ(damaged, 2);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(health.CurrentHealth(), 0);
}

TEST_F(EnemyHealthTest, HitOfZeroOrLessCostsTheDefaultDamage)
{
    for (int hit : {0, -1, -50}) {
        // Each value gets a fresh enemy; on a shared one the hits would fall within the
        // invulnerable time and only the first would count.
        Enemy& enemy = StartedEnemy();
        const int before = Health(enemy).CurrentHealth();
        enemy.GetDamage(hit);
        EXPECT_EQ(before - Health(enemy).CurrentHealth(), 10) << "hit " << hit;
    }
}

TEST_F(EnemyHealthTest, HitsWithinTwoTenthsOfASecondCountOnce)
{
    Enemy& enemy = StartedEnemy();
    const int full = Health(enemy).CurrentHealth();
    enemy.GetDamage(10);
    EXPECT_TRUE(enemy.IsInvincible());
    RunSeconds(0.1f);
    enemy.GetDamage(10);
    EXPECT_EQ(Health(enemy).CurrentHealth(), full - 10);

    // This makes 0.25 s since the first hit but only 0.15 s since the ignored one, so an ignored
    // hit must not start the invulnerable time again.
    RunSeconds(0.15f);
    EXPECT_FALSE(enemy.IsInvincible());
    enemy.GetDamage(10);
    EXPECT_EQ(Health(enemy).CurrentHealth(), full - 20);
}

TEST_F(EnemyHealthTest, EnemyHitPointsFollowTheLevelNumber)
{
    struct Case {
        int levelIndex;
        int hitPoints;
    };
    // Hit points grow with the index and stay at 125 from index 3 on, which index 9 confirms.
    for (const Case c : {Case{0, 107}, Case{1, 114}, Case{2, 122}, Case{3, 125}, Case{9, 125}}) {
        // A runtime of its own for each case lets the level be set before the enemy exists and
        // carries nothing over from the case before.
        engine::Runtime levelRuntime{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR}};
        PlayLevel(levelRuntime, c.levelIndex);
        engine::SceneObject& object =
            levelRuntime.Instantiate(levelRuntime.GetAssets().Load<engine::ObjectTemplate>("actors/enemy.json"));
        levelRuntime.RunFrame(kFrame);
        const HealthController& health = *object.GetComponent<Enemy>()->GetHealthController();
        EXPECT_EQ(health.MaxHealth(), c.hitPoints) << "level " << c.levelIndex + 1;
        EXPECT_EQ(health.CurrentHealth(), c.hitPoints) << "level " << c.levelIndex + 1;
    }
    // The runtimes of the loop are destroyed by now, so the fixture's own is made current again
    // for whatever runs next.
    runtime.MakeCurrent();
}

TEST_F(EnemyHealthTest, FriendlyCharactersKeepTheirAuthoredHitPoints)
{
    // At index 5 an enemy would have 125 hit points, going by the table above, so 30 can only come
    // from the template.
    PlayLevel(runtime, 5);
    Enemy& friendly = StartedEnemy("actors/friend.json");
    EXPECT_EQ(Health(friendly).MaxHealth(), 30);
    EXPECT_EQ(Health(friendly).CurrentHealth(), 30);
}

TEST_F(EnemyHealthTest, ALevelOneEnemyDiesFromTheEleventhHitOfTen)
{
    PlayLevel(runtime, 0);
    Enemy& enemy = StartedEnemy();
    // Index 0 gives 107 hit points: ten hits leave 7 and the eleventh kills. Waiting 0.25 s after
    // each hit outlasts the invulnerable time, without which some hits would be ignored.
    for (int hit = 1; hit <= 11; ++hit) {
        enemy.GetDamage(10);
        RunSeconds(0.25f);
        EXPECT_EQ(enemy.IsKilled(), hit == 11) << "after hit " << hit;
    }
}

TEST_F(EnemyHealthTest, DeathIsReportedOnceDropsThreeCoinsAndRemovesTheCharacter)
{
    Enemy& enemy = StartedEnemy();
    engine::SceneObject& object = enemy.Owner();
    const engine::Vector3 position = object.GetTransform().Position();
    int killed = 0;
    enemy.KilledEvent.Subscribe([&](Enemy* who) {
        EXPECT_EQ(who, &enemy);
        ++killed;
    });

    enemy.GetKilled();
    // The repeated call must change nothing: one event and three coins, not two and six.
    enemy.GetKilled();
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(object.GetComponent<engine::Collider2D>()->IsEnabled());
    EXPECT_NEAR(object.GetComponent<engine::RigidBody2D>()->Velocity().y, 10.0f, 1e-4f) << "the dead jump up";

    int coins = 0;
    for (engine::SceneObject* root : runtime.Roots()) {
        if (root->Name() != "Coin") continue;
        ++coins;
        // No frame has run since the kill, so these are the places where the coins start: straight
        // above the character, 0.3 to 0.7 up.
        const engine::Vector3 offset = root->GetTransform().Position() - position;
        EXPECT_FLOAT_EQ(offset.x, 0);
        EXPECT_GE(offset.y, 0.3f);
        EXPECT_LE(offset.y, 0.7f);
    }
    EXPECT_EQ(coins, 3);

    const engine::Ref<engine::SceneObject> ref(object);
    // The checks at 2.9 s and 3.1 s bracket a removal about 3 s after death.
    RunSeconds(2.9f);
    EXPECT_TRUE(ref);
    RunSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(EnemyHealthTest, AKilledFriendlyCharacterDropsNoCoinsAndTellsTheHudOnce)
{
    // The fixture has a coin template, so only the character's kind keeps the coins away.
    Enemy& friendly = StartedEnemy("actors/friend.json");
    int told = 0;
    GameSignals::Of(runtime).BlueCharacterDiedEvent.Subscribe([&] { ++told; });
    friendly.GetKilled();
    friendly.GetKilled();
    EXPECT_EQ(told, 1);
    for (engine::SceneObject* root : runtime.Roots()) {
        EXPECT_NE(root->Name(), "Coin");
    }
}

TEST_F(EnemyHealthTest, ReachingZeroHitPointsKillsTheEnemy)
{
    Enemy& enemy = StartedEnemy();
    int killed = 0;
    enemy.KilledEvent.Subscribe([&](Enemy*) { ++killed; });
    // Death by damage raises the same event as a direct GetKilled, and once only, however far the
    // blow exceeds the health left.
    enemy.GetDamage(1000);
    EXPECT_TRUE(enemy.IsKilled());
    EXPECT_EQ(killed, 1);
}

}  // namespace
