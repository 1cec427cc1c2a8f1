// A fresh enemy falls onto the nearest path edge, aligns to it and walks the shortest
// path to the tower, where it stands and attacks.

#include "ActorsFixture.h"

#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/EnemyTowerAttacker.h"
#include "actors/HealthController.h"
#include "actors/Tower.h"
#include "common/Layers.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"

namespace {

// Loads the walk level before each test body. SpawnEnemy hangs walkers under that level, and
// NodePosition reads the same object's path nodes, so expected routes come from the level data,
// not from copied coordinates.
class WalkerPathTest : public ActorsTest {
protected:
    WalkerPathTest()
    {
        level = &Spawn("actors/walk_level.json");
        RunFrames(1);
    }

    // The enemy file must hold an EnemyMovement, since the pointer is dereferenced at once.
    EnemyMovement& SpawnEnemy(engine::Vector3 position)
    {
        engine::SceneObject& enemy = SpawnAt("actors/enemy.json", position, level);
        return *enemy.GetComponent<EnemyMovement>();
    }

    // `name` must be a node under the level's Paths object; the lookup result is used unchecked.
    engine::Vector3 NodePosition(const char* name) const
    {
        return level->GetTransform().Find(std::string("Paths/") + name)->Position();
    }

    // Runs frames until the walker is in `state` (at most `seconds`); false if it never got there.
    bool RunUntil(EnemyMovement& walker, EnemyMovement::MovementState state, float seconds)
    {
        // At 60 frames per second, 3 seconds give 180 frames. The state is read before each frame,
        // so a walker already in `state` costs none, and the check after the loop covers the last
        // frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (walker.State() == state) return true;
            RunFrames(1);
        }
        return walker.State() == state;
    }

    engine::SceneObject* level = nullptr;
};

TEST_F(WalkerPathTest, AFreshEnemyFallsOntoThePathAndWalksTheShortestWayToTheTower)
{
    EnemyMovement& walker = SpawnEnemy({-5.5f, 5, 0});
    ASSERT_TRUE(RunUntil(walker, EnemyMovement::MovementState::AlignToPath, 3)) << "it never caught the path";
    EXPECT_EQ(walker.GameObject().Layer(), Layers::Enemy);
    ASSERT_TRUE(RunUntil(walker, EnemyMovement::MovementState::FollowPath, 3)) << "it never reached the path";

    // The edge under it is A-B, nearer A: the path begins with that edge and goes along the
    // ground (three edges), not over the upper route (four).
    const std::vector<engine::Vector3> path = walker.PathPositions();
    const std::vector<engine::Vector3> expected = {NodePosition("A"), NodePosition("B"), NodePosition("C"),
                                                   NodePosition("D")};
    EXPECT_EQ(path, expected);
    // The direction is read two frames after the state changes, not in the same frame.
    RunFrames(2);
    EXPECT_TRUE(walker.HasDirection());
    EXPECT_FLOAT_EQ(walker.Direction().x, 1.0f);

    const engine::RigidBody2D& body = *walker.GameObject().GetComponent<engine::RigidBody2D>();
    // While it follows the path, the body is not pulled down by gravity.
    EXPECT_FLOAT_EQ(body.GravityScale(), 0.0f);
    float highest = 0;
    // 480 frames are 8 seconds. Both routes end at the tower, so only the height on the way tells
    // which one was taken.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        RunFrames(1);
        highest = std::max(highest, body.Position().y);
    }
    EXPECT_LT(highest, 1.5f) << "it kept to the ground route";
    EXPECT_NEAR(body.Position().x, NodePosition("D").x, 0.15f);
    EXPECT_NEAR(body.Position().y, NodePosition("D").y, 0.15f);
    // The list shrinks as nodes are passed: four positions at the start, one at the end.
    EXPECT_EQ(walker.PathPositions().size(), 1u) << "at the last node it stands still";
    EXPECT_LT(body.Velocity().Magnitude(), 0.01f);
}

TEST_F(WalkerPathTest, AnEnemyAtTheTowerAttacksIt)
{
    EnemyMovement& walker = SpawnEnemy({3, 3, 0});
    Tower* tower = Tower::Instance();
    ASSERT_NE(tower, nullptr);
    const HealthController& health = *tower->GetHealthController();
    ASSERT_TRUE(RunUntil(walker, EnemyMovement::MovementState::FollowPath, 3));
    RunSeconds(3);
    const auto& attacker = *walker.GameObject().GetComponent<EnemyTowerAttacker>();
    EXPECT_TRUE(attacker.HasAttacked());
    EXPECT_EQ(attacker.CurrentTower(), tower);
    EXPECT_EQ(health.CurrentHealth(), 100) << "the fixture's attack has no clip: no hit moment yet";
}

TEST_F(WalkerPathTest, AThrownEnemyLandsOnAFloorEdgeAndWalksOnFromThere)
{
    EnemyMovement& walker = SpawnEnemy({0, 3, 0});
    // State and layer are set by hand before a frame runs, to put the enemy in a thrown condition.
    // Reaching FollowPath must also bring the Enemy layer back.
    walker.SetState(EnemyMovement::MovementState::FreeFall);
    walker.GameObject().SetLayer(Layers::EnemyRagdoll);
    ASSERT_TRUE(RunUntil(walker, EnemyMovement::MovementState::FollowPath, 4));
    EXPECT_EQ(walker.GameObject().Layer(), Layers::Enemy);
    const std::vector<engine::Vector3> path = walker.PathPositions();
    // back() on an empty vector is undefined, so this has to stop the test. Only the last node is
    // compared, as the first ones depend on where it lands.
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), NodePosition("D"));
}

}  // namespace

namespace {

// A path whose way down from a ridge cuts the ridge's corner (its edge node stands 0.25
// back from the edge): the corner holds the capsule of a walker like the game's (speed
// 2.2, interpolated, no friction while walking) and the pull onto the path holds it there.
class CornerCutTest : public ActorsTest {
protected:
    CornerCutTest()
    {
        level = &Spawn("actors/corner_level.json");
        RunFrames(1);
    }
    engine::SceneObject* level = nullptr;
};

TEST_F(CornerCutTest, AWalkerHeldAtACornerStepsOverItAndWalksOn)
{
    EnemyMovement& walker =
        *SpawnAt("actors/walker_like_content.json", {-5.5f, 4, 0}, level).GetComponent<EnemyMovement>();
    const engine::RigidBody2D& body = *walker.GameObject().GetComponent<engine::RigidBody2D>();
    const engine::Vector3 end = level->GetTransform().Find("Paths/D")->Position();
    float longestStill = 0;
    bool arrived = false;
    for (int frame = 0; frame < 12 * 60 && !arrived; ++frame) {
        RunFrames(1);
        longestStill = std::max(longestStill, walker.StillSeconds());
        arrived = engine::Vector3::Distance(walker.GetTransform().Position(), end) < 0.2f;
    }
    EXPECT_TRUE(arrived) << "it stood at " << body.Position().x << ", " << body.Position().y;
    EXPECT_GE(walker.StallRecoveries(), 1) << "the corner held it";
    EXPECT_LE(longestStill, CharacterWalker::kStallSeconds + 0.05f);
    EXPECT_FALSE(walker.IsSteppingOver());
    const auto* capsule = walker.GameObject().GetComponent<engine::CapsuleCollider2D>();
    EXPECT_TRUE(capsule->IsEnabled()) << "past the corner its collider is back";
    // Walking, its foot does not grip the ground (the set velocity moves it); off the path
    // it has the friction of its normal material again.
    EXPECT_FLOAT_EQ(capsule->Friction(), 0.0f);
    walker.DetachFromPath();
    EXPECT_FLOAT_EQ(capsule->Friction(), 0.4f);
}

}  // namespace

namespace {

// A flung enemy that comes to rest on a slab in the air (a wall piece, not ground) cannot
// get up there; it slides off, lands on the ground and walks on.
TEST_F(WalkerPathTest, AnEnemyAtRestOffTheGroundSlidesOffAndWalksOn)
{
    engine::SceneObject& slab = runtime.CreateObject("Slab", level);
    slab.SetTag("Wall");
    slab.SetLayer(Layers::Wall);
    slab.GetTransform().SetPosition({0, 3, 0});
    slab.AddComponent<engine::BoxCollider2D>()->SetSize({2, 0.4f});

    EnemyMovement& walker = SpawnEnemy({0, 4.5f, 0});
    walker.SetState(EnemyMovement::MovementState::Detached);
    walker.GameObject().SetLayer(Layers::EnemyRagdoll);
    const engine::RigidBody2D& body = *walker.GameObject().GetComponent<engine::RigidBody2D>();

    RunSeconds(2);
    EXPECT_EQ(walker.State(), EnemyMovement::MovementState::Detached);
    EXPECT_NEAR(body.Position().y, 3.2f + 0.9f, 0.1f) << "it lies on the slab";
    EXPECT_EQ(walker.SlideOffs(), 0) << "not before it has lain still for a while";
    EXPECT_GT(walker.StrandedSeconds(), 1.0f);

    ASSERT_TRUE(RunUntil(walker, EnemyMovement::MovementState::FollowPath, 6)) << "it never got back to its path";
    EXPECT_EQ(walker.SlideOffs(), 1);
    EXPECT_LT(body.Position().y, 1.5f) << "it walks on the ground";
}

}  // namespace

namespace {

// An enemy held fast off the ground (as one let go inside a wall stays there: a held body
// passes through walls) does not move when pushed: it is set down above its path instead.
TEST_F(WalkerPathTest, AnEnemyWedgedOffTheGroundIsSetDownOnItsPath)
{
    // A tight box of walls around it, in the air.
    auto wall = [&](engine::Vector2 position, engine::Vector2 size) {
        engine::SceneObject& o = runtime.CreateObject("Cage", level);
        o.SetTag("Wall");
        o.SetLayer(Layers::Wall);
        o.GetTransform().SetPosition({position.x, position.y, 0});
        o.AddComponent<engine::BoxCollider2D>()->SetSize(size);
    };
    wall({-5, 3.85f}, {1.2f, 0.3f});
    wall({-5, 6.15f}, {1.2f, 0.3f});
    wall({-5.5f, 5}, {0.3f, 2.6f});
    wall({-4.5f, 5}, {0.3f, 2.6f});

    EnemyMovement& walker = SpawnEnemy({-5, 4.95f, 0});
    walker.SetState(EnemyMovement::MovementState::Detached);
    walker.GameObject().SetLayer(Layers::EnemyRagdoll);
    const engine::RigidBody2D& body = *walker.GameObject().GetComponent<engine::RigidBody2D>();

    ASSERT_TRUE(RunUntil(walker, EnemyMovement::MovementState::FollowPath, 12)) << "it never got back to its path";
    EXPECT_EQ(walker.SlideOffs(), 2) << "pushed once, then set down";
    EXPECT_LT(body.Position().y, 1.5f);
}

}  // namespace
