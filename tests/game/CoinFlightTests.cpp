// Physical coins: jumps on landing, the pass through a ramp, coins ignoring each other,
// the flight to the counter and what reaches the balance, a won level's coins.

#include "EconomyTestSupport.h"

#include "actors/Enemy.h"
#include "actors/EnemySpawner.h"
#include "flow/LevelEnvironment.h"
#include "flow/LevelLoader.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "interaction/Coin.h"
#include "interaction/CollectibleHUDCollector.h"

namespace economy_test {
namespace {

// Each test lays its own ground from boxes, spawns coins from the content template and compares
// the balance, the number of coins left in the scene or a coin's jump count. The fixture makes the
// coin manager before a test body runs, so a collected coin has a balance to reach. Four tests let
// the stepped runtime produce the contacts; the last one runs no frames and calls the contact and
// physics-step callbacks itself, which gives it exact control over the number of steps.
class CoinFlightTest : public EconomyTest {
protected:
    // The base constructor has finished by now, so the runtime and the preference store that the
    // manager loads from already exist.
    CoinFlightTest() : coins(MakeCoinManager()) {}

    Coin& DropCoin(engine::Vector3 position) { return *SpawnAt("props/coin.json", position).GetComponent<Coin>(); }
    static engine::Collider2D& ColliderOf(Coin& coin) { return *coin.GetComponent<engine::Collider2D>(); }

    int CoinsInScene() const { return static_cast<int>(runtime.FindAll<Coin>().size()); }

    CoinManager& coins;
};

TEST_F(CoinFlightTest, ALandedCoinJumpsThreeTimesFliesToTheCounterAndAddsExactlyOne)
{
    MakeBox("Ground", -8, 8, 0);
    // The coin is destroyed while the loop runs, so it is held through a Ref that can be tested
    // instead of a plain reference.
    const engine::Ref<Coin> coin(DropCoin({0, 2, 0}));
    auto* collector = coin->GetComponent<CollectibleHUDCollector>();
    int finished = 0;
    collector->CollectedFinishedEvent.Subscribe([&] { ++finished; });

    engine::Vector3 lastScreen;
    for (int frame = 0; frame < 600 && CoinsInScene() > 0; ++frame) {
        RunFrames(1);
        // The frame just run may have destroyed the coin; lastScreen then keeps the position of
        // the frame before, which is the end of the flight.
        if (!coin) break;
        lastScreen = camera->WorldToScreen(coin->GetTransform().Position());
        // By the time a coin counts as collected it has used up its jumps, and its collider is
        // off, so nothing can touch it on the way to the counter.
        if (coin->IsCollected()) {
            EXPECT_EQ(coin->JumpCount(), Coin::CollectJump);
            EXPECT_FALSE(ColliderOf(*coin).IsEnabled());
        }
    }
    EXPECT_EQ(CoinsInScene(), 0);
    EXPECT_EQ(coins.CoinsCount(), 1);
    EXPECT_EQ(finished, 1);
    // The flight ends over the counter's picture, 1 unit in front of the camera.
    EXPECT_NEAR(lastScreen.x, kCounterPixel.x, 2.0f);
    EXPECT_NEAR(lastScreen.y, kCounterPixel.y, 2.0f);
    EXPECT_NEAR(lastScreen.z, CollectibleHUDCollector::TargetDistance, 0.01f);
}

TEST_F(CoinFlightTest, ADeadEnemysThreeCoinsAddThreeWhenTheyLandAndNoneWhenTheyFallAway)
{
    struct Case {
        float groundRight;  // the ground ends here; the enemy dies at x = 0
        int expected;
    };
    // The first box spans -8 to 8, under the enemy. The second spans -8 to -4, so it ends four
    // units to the left of where the enemy dies and the coins drop past it.
    for (const Case c : {Case{8, 3}, Case{-4, 0}}) {
        engine::SceneObject& ground = MakeBox("Ground", -8, c.groundRight, 0);
        engine::SceneObject& enemyObject = SpawnAt("characters/enemy.json", {0, 1, 0});
        RunFrames(1);
        enemyObject.GetComponent<Enemy>()->GetKilled();
        EXPECT_EQ(CoinsInScene(), Enemy::kCoinCount);
        // The balance carries over between the cases: the second one starts at 3, so only the
        // difference can be compared with the expected number.
        const std::int64_t before = coins.CoinsCount();
        RunSeconds(12);
        EXPECT_EQ(CoinsInScene(), 0) << "ground to " << c.groundRight;
        EXPECT_EQ(coins.CoinsCount() - before, c.expected) << "ground to " << c.groundRight;
        // If the wide ground stayed, it would catch the coins of the second case too.
        runtime.Destroy(ground);
        RunFrames(1);
    }
}

TEST_F(CoinFlightTest, AWonLevelsCoinsReachTheBalanceEvenWhenNextComesAtOnce)
{
    MakeBox("Ground", -8, 8, 0);
    engine::SceneObject& container = runtime.CreateObject("LevelContainer");
    LevelLoader& loader = *runtime.CreateObject("Loader").AddComponent<LevelLoader>();
    loader.SetLevelContainer(&container);
    engine::SceneObject& level = runtime.CreateObject("Level", &container);
    level.SetActive(false);  // its parts are joined before its creation step, as a template's
    EnemySpawner& spawner = *level.AddComponent<EnemySpawner>();
    SetField(*level.AddComponent<LevelEnvironment>(), "_enemySpawner", engine::Ref<EnemySpawner>(spawner));
    level.SetActive(true);
    auto dropInLevel = [&](engine::Vector3 at) {
        // As children of the level the coins share its fate at the unload, which is what the final
        // count puts to the test.
        SpawnAt("props/coin.json", at).GetTransform().SetParent(&level.GetTransform(), true);
    };
    RunFrames(1);

    spawner.AllEnemiesKilledEvent.Raise();  // the last kill: the victory show begins
    // This stops 0.3 s before the end of the show, and the 0.4 s run below then passes the end by
    // 0.1 s with the three coins already dropped.
    RunSeconds(LevelEnvironment::VictoryShowSeconds - 0.3f);
    for (const float x : {-1.0f, 0.0f, 1.0f}) dropInLevel({x, 6, 0});  // still in the air when the show ends
    RunSeconds(0.4f);
    ASSERT_TRUE(level.GetComponent<LevelEnvironment>()->IsWon());
    dropInLevel({3, 2, 0});  // after the show (a friend saved late)
    dropInLevel({4, 2, 0});
    loader.UnloadCurrentLevel();  // "Next" at once
    RunSeconds(2);
    // Three coins dropped during the show and two after it make five.
    EXPECT_EQ(coins.CoinsCount(), 5) << "no coin of the won level was lost with it";
    EXPECT_EQ(CoinsInScene(), 0);
}

TEST_F(CoinFlightTest, ACoinJumpsOnceFromARampAndThenFallsThroughIt)
{
    engine::SceneObject& ramp = MakeBox("Ramp", -8, 8, 0);
    MakeBox("Ground", -8, 8, -4);
    Coin& coin = DropCoin({0, 1, 0});
    for (int i = 0; i < 120 && coin.JumpCount() == 0; ++i) RunFrames(1);
    ASSERT_EQ(coin.JumpCount(), 1);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*ramp.GetComponent<engine::Collider2D>(), ColliderOf(coin)));
    // The ramp's top is at y = 0 and the ground's at y = -4, so a position below -3 at the second
    // jump can only belong to a landing on the ground.
    for (int i = 0; i < 180 && coin.JumpCount() == 1; ++i) RunFrames(1);
    ASSERT_EQ(coin.JumpCount(), 2);
    // The second landing is on the ground below the ramp.
    EXPECT_LT(coin.GetTransform().Position().y, -3.0f);
}

TEST_F(CoinFlightTest, CoinsDoNotMakeEachOtherJumpAndAJumpWaitsFiveSteps)
{
    Coin& coin = DropCoin({0, 5, 0});
    Coin& other = DropCoin({1, 5, 0});
    engine::SceneObject& ground = MakeBox("Ground", -8, 8, -20);
    engine::Contact2D byCoin;
    byCoin.otherCollider = &ColliderOf(other);
    byCoin.otherObject = &other.Owner();
    coin.OnContactBegin(byCoin);
    EXPECT_EQ(coin.JumpCount(), 0);

    // The copy keeps the rest of the contact and swaps just the collider and the object, so what
    // was touched is the only difference between the two contacts.
    engine::Contact2D byGround = byCoin;
    byGround.otherCollider = ground.GetComponent<engine::Collider2D>();
    byGround.otherObject = &ground;
    coin.OnContactBegin(byGround);
    EXPECT_EQ(coin.JumpCount(), 1);
    // With a cooldown of five this covers steps 1 to 4, each followed by a contact that must not
    // count. The step after the loop is the fifth, and the contact after it makes the second jump.
    for (int step = 1; step < Coin::JumpCooldownSteps; ++step) {
        coin.OnPhysicsStep();
        coin.OnContactBegin(byGround);
        EXPECT_EQ(coin.JumpCount(), 1) << "step " << step;
    }
    coin.OnPhysicsStep();
    coin.OnContactBegin(byGround);
    EXPECT_EQ(coin.JumpCount(), 2);
}

}  // namespace
}  // namespace economy_test
