// The real enemy and tower templates of content/ in a small level built here: the enemy
// walks to the tower, goes loose in the finger's hold, lands, recovers and walks on, and
// dies with its bones on the TransparentFX layer; the real turtle's kill zone; the real
// friendly character under the real enemy's blows.

#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/EnemyRagdoll.h"
#include "actors/EnemyTargetManager.h"
#include "actors/EnemyTowerAttacker.h"
#include "actors/HealthController.h"
#include "actors/Tower.h"
#include "app/AllTypes.h"
#include "common/GameSignals.h"
#include "common/Layers.h"
#include "common/Tags.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/render/Renderer.h"
#include "engine/platform/SplineNode.h"
#include "interaction/Draggable.h"
#include "paths/BFSAlgorithm.h"
#include "paths/Graph.h"
#include "paths/LevelPathsGraph.h"
#include "support/GameSceneTest.h"
#include "toolkit/RigidbodyRotationStabilizer.h"

#include <algorithm>

#include <utility>

namespace {

// The fixture lays a ground, a three-node path, a tower at the right end and an enemy that drops
// in from above at the left end. Tests step the runtime until the enemy's movement reaches a
// wanted state, then act on it through its Draggable, its ragdoll or GetKilled, and check state,
// layers, bones and health. A grab makes the bones loose, a release leaves the enemy Detached, and
// after it has rested on the ground it passes through FreeFall back to FollowPath. The last tests
// add a turtle, a friendly character or the finger to the same level.
class ContentEnemyTest : public GameSceneTest {
protected:
    // The real character carries the HUD's health bar, so the whole game's classes load.
    ContentEnemyTest() : GameSceneTest({flingkeep::RegisterAllTypes}, FLINGKEEP_CONTENT_DIR)
    {
        runtime.CreateObject("Targets").AddComponent<EnemyTargetManager>();

        engine::SceneObject& ground = runtime.CreateObject("Ground");
        ground.SetTag(Tags::Ground);
        ground.GetTransform().SetPosition({0, -1, 0});
        // Centred at y = -1 and 2 high, the box has its top at y = 0, and it spans x from -8 to 8,
        // under the whole path and the tower.
        ground.AddComponent<engine::BoxCollider2D>()->SetSize({16, 2});

        engine::SceneObject& paths = runtime.CreateObject("Paths");
        Graph* graph = paths.AddComponent<Graph>();
        auto* search = paths.AddComponent<BFSAlgorithm>();
        search->graph = graph;
        paths.AddComponent<LevelPathsGraph>();
        auto node = [&](const char* name, float x) {
            engine::SceneObject& n = runtime.CreateObject(name, &paths);
            // The enemy's body sits 0.9 above the lower end of its capsule, so nodes at this
            // height lie where the body is when it stands on the ground.
            n.GetTransform().SetPosition({x, 0.9f, 0});
            return n.AddComponent<engine::SplineNode>();
        };
        auto* a = node("A", -7);
        auto* b = node("B", 0);
        auto* c = node("C", 4.6f);
        // The path runs A to B to C in two edges, while one floor edge covers the whole stretch
        // from A to C. C lies at 4.6, which is 1.4 short of the tower at 6.
        graph->AddEdge(a, b);
        graph->AddEdge(b, c);
        graph->AddFloorEdge(a, c);

        tower = runtime.Instantiate(Load("props/tower.json"), engine::Vector3(6, 0, 0), engine::Quaternion::Identity())
                    .GetComponent<Tower>();
        enemyObject = &runtime.Instantiate(Load("characters/enemy.json"), engine::Vector3(-6, 3, 0),
                                           engine::Quaternion::Identity());
        enemy = enemyObject->GetComponent<Enemy>();
        walker = enemyObject->GetComponent<EnemyMovement>();
        ragdoll = enemyObject->GetComponent<EnemyRagdoll>();
        body = enemyObject->GetComponent<engine::RigidBody2D>();
    }

    const engine::ObjectTemplate& Load(const char* path)
    {
        return runtime.GetAssets().Load<engine::ObjectTemplate>(path);
    }
    void RunSeconds(float seconds)
    {
        // The frame count is cut down to a whole number, so 0.5 s gives 30 frames and a fraction
        // of a frame is dropped.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) runtime.RunFrame(1.0f / 60);
    }
    bool RunUntil(EnemyMovement::MovementState state, float seconds)
    {
        // The state is tested before each frame, so nothing runs when the enemy is already in it,
        // and the loop stops on the very frame that reaches it. The budget of 4 s is 240 frames;
        // once it is used up the result is false.
        for (int i = 0; i < static_cast<int>(seconds * 60) && walker->State() != state; ++i)
            runtime.RunFrame(1.0f / 60);
        return walker->State() == state;
    }
    bool AllBones(bool kinematic) const
    {
        for (const auto& bone : ragdoll->Bodies()) {
            if (!bone || bone->IsKinematic() != kinematic) return false;
        }
        // Without this an enemy with no bones would pass, as the loop would find nothing to object
        // to.
        return !ragdoll->Bodies().empty();
    }

    // The runtime owns all of these objects. A killed enemy is destroyed 3 s after its death, so a
    // test that kills it must stop using these pointers before then.
    Tower* tower = nullptr;
    engine::SceneObject* enemyObject = nullptr;
    Enemy* enemy = nullptr;
    EnemyMovement* walker = nullptr;
    EnemyRagdoll* ragdoll = nullptr;
    engine::RigidBody2D* body = nullptr;
};

TEST_F(ContentEnemyTest, TheEnemyWalksToTheTowerAndAttacksIt)
{
    ASSERT_EQ(ragdoll->Bodies().size(), 12u);
    ASSERT_TRUE(RunUntil(EnemyMovement::MovementState::FollowPath, 4));
    EXPECT_TRUE(AllBones(true)) << "an animated figure has kinematic bones";
    RunSeconds(12);
    EXPECT_LT(tower->GetHealthController()->CurrentHealth(), 100) << "the attack clip's hits reached the tower";
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 0);
}

TEST_F(ContentEnemyTest, HeldTheEnemyGoesLooseAndAfterLandingItWalksOn)
{
    ASSERT_TRUE(RunUntil(EnemyMovement::MovementState::FollowPath, 4));
    Draggable& draggable = *enemyObject->GetComponent<Draggable>();
    draggable.OnDragStart(enemyObject->GetTransform().Position());
    // No frame runs between the grab and these checks, so the bones must turn loose and change
    // layer within OnDragStart itself.
    EXPECT_TRUE(AllBones(false));
    EXPECT_EQ(ragdoll->Bodies()[0]->Owner().Layer(), Layers::GrabbedItem);
    // Half a second of holding brings the enemy up towards y = 5, so that it is released in the
    // air and has to fall and land.
    for (int i = 0; i < 30; ++i) {
        draggable.OnDragStay({-3, 5, 0});
        runtime.RunFrame(1.0f / 60);
    }
    draggable.OnDragEnd({-3, 5, 0});
    EXPECT_EQ(enemyObject->Layer(), Layers::EnemyRagdoll);
    EXPECT_EQ(walker->State(), EnemyMovement::MovementState::Detached);

    // FreeFall is awaited on its own because it shows that the recovery has fired. Waiting for
    // FollowPath alone would not show which states the enemy went through on the way.
    ASSERT_TRUE(RunUntil(EnemyMovement::MovementState::FreeFall, 5)) << "it recovers after resting on the ground";
    ASSERT_TRUE(RunUntil(EnemyMovement::MovementState::FollowPath, 4));
    EXPECT_TRUE(AllBones(true)) << "the ragdoll is off again";
    EXPECT_EQ(enemyObject->Layer(), Layers::Enemy);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 0);
}

TEST_F(ContentEnemyTest, WhileHeldTheTrunkBonesAreKeptUpright)
{
    ASSERT_TRUE(RunUntil(EnemyMovement::MovementState::FollowPath, 4));
    // The stabilizers are disabled at this point and are still found, so this one list serves for
    // the counts before, during and after the hold.
    const auto stabilizers = enemyObject->FindAllInChildren<RigidbodyRotationStabilizer>(true);
    ASSERT_EQ(stabilizers.size(), 4u) << "hips, spine, chest and head";
    auto enabledCount = [&] {
        return std::count_if(stabilizers.begin(), stabilizers.end(), [](auto* s) { return s->IsEnabled(); });
    };
    EXPECT_EQ(enabledCount(), 0) << "off while the figure walks";

    Draggable& draggable = *enemyObject->GetComponent<Draggable>();
    draggable.OnDragStart(enemyObject->GetTransform().Position());
    EXPECT_EQ(enabledCount(), 4);
    // Carry the flailing character from side to side for two seconds. Left to itself the
    // trunk tips over its hips (about 60 degrees on average).
    float tiltSum = 0;
    int samples = 0;
    for (int i = 0; i < 120; ++i) {
        // The target swings between x = -5.5 and x = -2.5. One full swing takes about 126 frames
        // (2π / 0.05), so the 120 frames cover nearly all of it, with pulls in both directions.
        draggable.OnDragStay({-4 + 1.5f * std::sin(i * 0.05f), 5, 0});
        runtime.RunFrame(1.0f / 60);
        // The first second is left out so that the jerk of the grab does not weigh on the average.
        // The remaining 60 frames with four bones each give 240 samples.
        if (i < 60) continue;
        for (auto* stabilizer : stabilizers) {
            tiltSum += engine::Vector3::Angle(stabilizer->GetTransform().Up(), engine::Vector3::Up());
            ++samples;
        }
    }
    EXPECT_LT(tiltSum / samples, 25.0f);
    draggable.OnDragEnd({-4, 5, 0});
    EXPECT_EQ(enabledCount(), 0);
}

TEST_F(ContentEnemyTest, ADeadEnemyNeverAttacksAgain)
{
    ASSERT_TRUE(RunUntil(EnemyMovement::MovementState::FollowPath, 4));
    HealthController& towerHealth = *tower->GetHealthController();
    // The loop ends on the frame of the first hit, so the enemy is killed in the middle of its
    // attack cycle, when a further blow would otherwise be on its way.
    for (int i = 0; i < 60 * 15 && towerHealth.CurrentHealth() == 100; ++i) runtime.RunFrame(1.0f / 60);
    ASSERT_LT(towerHealth.CurrentHealth(), 100) << "the enemy reached the tower and hit it";

    enemy->GetKilled();
    // The check allows no change at all from this value: one late hit in the 2.9 s is enough to
    // fail it.
    const int atDeath = towerHealth.CurrentHealth();
    RunSeconds(2.9f);  // the character is destroyed 3 s after its death
    EXPECT_EQ(towerHealth.CurrentHealth(), atDeath) << "its death ended the attack cycle";
}

TEST_F(ContentEnemyTest, AGrabCancelsTheRecoveryThatALandingStarted)
{
    ASSERT_TRUE(RunUntil(EnemyMovement::MovementState::FollowPath, 4));
    Draggable& draggable = *enemyObject->GetComponent<Draggable>();
    // This is a whole grab, carry and release. It runs no frame after the release, so the caller
    // sees the state that OnDragEnd itself leaves behind.
    auto hold = [&](engine::Vector3 at, int frames) {
        draggable.OnDragStart(enemyObject->GetTransform().Position());
        for (int i = 0; i < frames; ++i) {
            draggable.OnDragStay(at);
            runtime.RunFrame(1.0f / 60);
        }
        draggable.OnDragEnd(at);
    };
    hold({-3, 2, 0}, 20);
    // It stops as soon as the recovery is pending. Running on would let the recovery fire, and the
    // second grab would have nothing to cancel.
    for (int i = 0; i < 60 * 5 && !walker->IsRecoverPending(); ++i) runtime.RunFrame(1.0f / 60);
    ASSERT_TRUE(walker->IsRecoverPending()) << "it landed and waits to recover";

    // A recovery that was still pending would come due during this second and take the enemy out
    // of the state that the checks below expect.
    hold({-3, 1.2f, 0}, 60);  // longer than the longest recovery wait
    EXPECT_FALSE(walker->IsRecoverPending());
    EXPECT_EQ(walker->State(), EnemyMovement::MovementState::Detached) << "released, it flies";
    EXPECT_EQ(enemyObject->Layer(), Layers::EnemyRagdoll);
}

TEST_F(ContentEnemyTest, HeldLimbsFlailOnTopOfTheirOwnMotion)
{
    RunSeconds(0.5f);
    // The ragdoll is switched on directly, without a Draggable, so that no carrying force mixes
    // with the flail that is measured here.
    ragdoll->EnableRagdoll();
    engine::RigidBody3D& limb = *ragdoll->Bodies()[0];
    const engine::Vector3 own{0, 0, 3};
    const engine::Vector3 ownSpin{1, 0, 0};
    // Each call sets the limb's motion first and then starts a new drag, with no frame in between,
    // so neither gravity nor the bone's joints can alter the result. The comparison rests on both
    // calls adding the same flail.
    auto flailFrom = [&](engine::Vector3 velocity, engine::Vector3 spin) {
        limb.SetVelocity(velocity);
        limb.SetAngularVelocity(spin);
        ragdoll->OnDragStart();
        ragdoll->OnDrag();
        return std::pair{limb.Velocity(), limb.AngularVelocity()};
    };
    const auto [still, stillSpin] = flailFrom(engine::Vector3::Zero(), engine::Vector3::Zero());
    const auto [moving, movingSpin] = flailFrom(own, ownSpin);
    // With no flail at all the two checks below would pass without showing anything.
    ASSERT_GT(still.Magnitude(), 0.0f) << "the flail moves a limb at rest";
    // If the flail adds f, the limb at rest ends with f and the moving one with (0, 0, 3) + f, so
    // the difference is its own velocity. A flail that replaced the velocity would give a
    // difference of zero, which is 3 away from it.
    EXPECT_LT(engine::Vector3::Distance(moving - still, own), 1e-4f);
    EXPECT_LT(engine::Vector3::Distance(movingSpin - stillSpin, ownSpin), 1e-4f);
}

TEST_F(ContentEnemyTest, ADeadEnemysBonesLeaveTheCharacterLayers)
{
    RunSeconds(0.5f);
    enemy->GetKilled();
    // These checks follow the kill with no frame in between, so the layer change, the stopped
    // walker and the kinematic bones must all be in place when GetKilled returns.
    for (const auto& bone : ragdoll->Bodies()) {
        EXPECT_EQ(bone->Owner().Layer(), Layers::TransparentFX);
    }
    EXPECT_FALSE(walker->IsEnabled());
    EXPECT_TRUE(AllBones(true)) << "it plays its death animation";
}

}  // namespace

TEST_F(ContentEnemyTest, TheTurtleKillsWhatItsShellCouldTouchNotWhatIsBehindItsShelf)
{
    // A 0.3-thick shelf with the turtle resting on it.
    engine::SceneObject& shelf = runtime.CreateObject("Shelf");
    shelf.SetTag(Tags::Ground);
    shelf.GetTransform().SetPosition({-3, 4, 0});
    // Centred at y = 4, the shelf reaches from y = 3.85 to y = 4.15 and from x = -3.9 to x = -2.1.
    // Both positions in the table below are worked out from these edges.
    shelf.AddComponent<engine::BoxCollider2D>()->SetSize({1.8f, 0.3f});
    engine::SceneObject& turtle =
        runtime.Instantiate(Load("props/turtle.json"), engine::Vector3(-3, 4.52f, 0), engine::Quaternion::Identity());
    ASSERT_TRUE(RunUntil(EnemyMovement::MovementState::FollowPath, 4));
    struct Case {
        const char* where;
        engine::Vector3 held;  // the enemy's body, 0.9 from either end of its capsule
        bool dies;
    };
    // Under the shelf the body is at y = 2.85, so its capsule ends at 3.75, 0.1 below the shelf.
    // On the shelf it is at x = -2.0, y = 5.05. The deadly case must come last, because one enemy
    // serves for both.
    const Case cases[] = {
        {"0.1 under the shelf", {-3, 3.85f - 0.1f - 0.9f, 0}, false},
        {"on the shelf, 0.05 from the shell's side", {-3 + 0.65f + 0.3f + 0.05f, 4.15f + 0.9f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Draggable& draggable = *enemyObject->GetComponent<Draggable>();
        draggable.OnDragStart(enemyObject->GetTransform().Position());
        // Carried round, clear of the turtle, then in to the place.
        for (const engine::Vector3 at : {engine::Vector3(0, 2.85f, 0), engine::Vector3(0, c.held.y, 0), c.held}) {
            // Each waypoint gets 1.5 s. Once the enemy is killed the condition fails for the
            // remaining waypoints too, so a dead enemy is not carried any further.
            for (int i = 0; i < 90 && !enemy->IsKilled(); ++i) {
                draggable.OnDragStay(at);
                runtime.RunFrame(1.0f / 60);
            }
        }
        EXPECT_EQ(enemy->IsKilled(), c.dies);
        EXPECT_NEAR(turtle.GetTransform().Position().y, 4.5f, 0.05f) << "the turtle still rests on its shelf";
        // The survivor has to be let go here, as the next case begins with a new grab.
        if (!c.dies) draggable.OnDragEnd(c.held);
    }
}

TEST_F(ContentEnemyTest, AFriendKnockedUpByAnEnemysBlowWalksOnAndALaterBlowKillsIt)
{
    GameSignals::Current().SetGameStarted(true);
    engine::SceneObject& friendObject = runtime.Instantiate(Load("characters/blue_character.json"),
                                                            engine::Vector3(-6, 3, 0), engine::Quaternion::Identity());
    auto& friendly = *friendObject.GetComponent<BlueCharacterMovement>();
    // The friendly character has an Enemy component of its own, and its death is read from there.
    // The enemy of the fixture is a separate object.
    const Enemy& character = *friendObject.GetComponent<Enemy>();
    // The blow the shipped enemy's attack deals a friendly character.
    const int blow = enemyObject->GetComponent<EnemyTowerAttacker>()->DamageHP() *
                     EnemyTowerAttacker::kBlueCharacterDamageFactor;
    enemy->GetKilled();  // the blows come from the test alone
    // RunUntil watches the fixture's walker. The friend moves by another component with its own
    // state type, so it needs a wait of its own.
    auto walking = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) &&
                        friendly.State() != BlueCharacterMovement::MovementState::FollowPath;
             ++i) {
            runtime.RunFrame(1.0f / 60);
        }
        return friendly.State() == BlueCharacterMovement::MovementState::FollowPath;
    };
    ASSERT_TRUE(walking(4));
    int blows = 0;
    // The limit of ten blows ends the loop even if the friend never dies, and the upper bound
    // below then fails.
    while (!character.IsKilled() && blows < 10) {
        friendly.GetDamage(blow);
        ++blows;
        // A friend that has just died does not walk on, so the checks that follow are for
        // survivors only.
        if (character.IsKilled()) break;
        EXPECT_EQ(friendly.State(), BlueCharacterMovement::MovementState::Detached) << "knocked up and off its path";
        EXPECT_TRUE(walking(6)) << "after blow " << blows << " it lands, recovers and walks on";
        RunSeconds(0.3f);
    }
    EXPECT_GE(blows, 2) << "a friend outlives the first blow";
    EXPECT_LE(blows, 3) << "and enemies still kill friends, so a level can be lost through them";
}

TEST_F(ContentEnemyTest, TheFingerIsDrawnBehindWhatItHolds)
{
    // Whatever the finger can hold (enemies, friends, the turtle) is drawn over the
    // finger's knob and hand, so the held character is never hidden under the hand.
    auto orders = [&](engine::SceneObject& object) {
        std::vector<int> found;
        for (engine::Renderer* renderer : object.FindAllInChildren<engine::Renderer>(true)) {
            found.push_back(renderer->SortingOrder());
        }
        return found;
    };
    engine::SceneObject& finger =
        runtime.Instantiate(Load("props/finger.json"), engine::Vector3(0, -30, 0), engine::Quaternion::Identity());
    const std::vector<int> fingerOrders = orders(finger);
    ASSERT_FALSE(fingerOrders.empty());
    // The highest order in the finger is set against the lowest in the body. If those two are in
    // the right order, so is every other pair of their pictures.
    const int fingerTop = *std::max_element(fingerOrders.begin(), fingerOrders.end());
    for (const char* held : {"characters/enemy.json", "characters/blue_character.json", "props/turtle.json"}) {
        SCOPED_TRACE(held);
        // Within this loop the name hides the fixture's body, which is the enemy's RigidBody2D.
        engine::SceneObject& body =
            runtime.Instantiate(Load(held), engine::Vector3(0, 10, 0), engine::Quaternion::Identity());
        // The figure or the shell: the pictures that make up the body itself.
        int bodyBottom = 1000;
        for (engine::Renderer* renderer : body.FindAllInChildren<engine::Renderer>(true)) {
            const std::string type = renderer->TypeName();
            // Pictures that match neither condition do not count as the body, so their order has
            // no effect on the result.
            if (type == "StickFigureRenderer" || renderer->Owner().Path().find("View") != std::string::npos) {
                bodyBottom = std::min(bodyBottom, renderer->SortingOrder());
            }
        }
        // The value 1000 stands for nothing found. Without this check an object with no matching
        // picture would pass the comparison below.
        ASSERT_LT(bodyBottom, 1000);
        EXPECT_LT(fingerTop, bodyBottom);
    }
}
