// Layers, ignored pairs and queries.

#include "Physics2DTestSupport.h"

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// These numbers must agree with the order of names in physics/layers.json. The tests rely on
// kGhost passing through kDefault and on kSolid landing on it.
constexpr int kDefault = 0, kGhost = 1, kSolid = 2;

class LayerTest : public PhysicsTest {
protected:
    // The base constructor has already made the runtime, so the world exists here. The settings
    // are applied in this constructor alone; a test that calls Restart would get a world without
    // them.
    LayerTest() { World().ApplySettings(runtime->GetAssets().Load<PhysicsSettings>("physics/layers.json")); }
};

}  // namespace

TEST_F(LayerTest, LayersSwitchedOffNeverTouchAndALayerChangeEndsContactsAtTheNextStep)
{
    SceneObject& ground = Spawn("physics/ground.json");
    SceneObject& ghost = SpawnAt("physics/ball.json", {-3, 1, 0});
    ghost.SetLayer(kGhost);
    SceneObject& ball = SpawnAt("physics/ball.json", {3, 1, 0});
    ball.SetLayer(kSolid);
    Steps(100);
    EXPECT_EQ(RecorderOf(ghost).events.size(), 0u);
    EXPECT_LT(BodyOf(ghost).Position().y, -5.0f);  // fell through the ground
    ASSERT_EQ(RecorderOf(ball).Count("begin"), 1);
    // The ball must be asleep here, so that the layer change below is shown to act on a resting
    // body as well.
    ASSERT_FALSE(BodyOf(ball).IsAwake());

    ball.SetLayer(kGhost);
    // Both recorders are emptied, so the counts below cover just what follows the layer change.
    RecorderOf(ball).events.clear();
    RecorderOf(ground).events.clear();
    Steps(1);
    EXPECT_EQ(RecorderOf(ball).Count("end"), 1);
    EXPECT_EQ(RecorderOf(ground).Count("end"), 1);
    Steps(30);
    EXPECT_EQ(RecorderOf(ball).events.size(), 1u);  // the end only: no stays, no new begin
    EXPECT_LT(BodyOf(ball).Position().y, 0.0f);
}

TEST_F(LayerTest, LayerMatrixCanChangeAtRunTime)
{
    SceneObject& ghost = SpawnAt("physics/ball.json", {0, 1, 0});
    ghost.SetLayer(kGhost);
    Spawn("physics/ground.json");
    // The pair must start out ignored, or the landing below would prove nothing.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kGhost, kDefault));
    // The last argument is the ignore flag: false lets the two layers touch again.
    Physics2D::IgnoreLayerCollision(kGhost, kDefault, false);
    Steps(100);
    EXPECT_EQ(RecorderOf(ghost).Count("begin"), 1);
    EXPECT_NEAR(BodyOf(ghost).Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, IgnoreCollisionStopsOnlyThatPair)
{
    SceneObject& ground = Spawn("physics/ground.json");
    SceneObject& a = SpawnAt("physics/ball.json", {-2, 1, 0});
    SceneObject& b = SpawnAt("physics/ball.json", {2, 1, 0});
    b.SetName("Other");
    Steps(100);
    ASSERT_EQ(RecorderOf(a).Count("begin"), 1);
    ASSERT_EQ(RecorderOf(b).Count("begin"), 1);

    Collider2D& groundCollider = *ground.GetComponent<Collider2D>();
    // Without a third argument the pair becomes ignored. Ball b rests on the same ground collider
    // and serves as the control.
    Physics2D::IgnoreCollision(*a.GetComponent<Collider2D>(), groundCollider);
    // Asked with the arguments swapped: the pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(groundCollider, *a.GetComponent<Collider2D>()));
    Steps(50);
    EXPECT_EQ(RecorderOf(a).Count("end"), 1);
    EXPECT_EQ(RecorderOf(b).Count("end"), 0);
    EXPECT_LT(BodyOf(a).Position().y, -2.0f);
    EXPECT_NEAR(BodyOf(b).Position().y, 0.5f, 0.05f);

    // Allowed again: the pair touches again (a ball dropped onto the ground anew).
    Physics2D::IgnoreCollision(*a.GetComponent<Collider2D>(), groundCollider, false);
    BodyOf(a).SetPosition({-2, 1});
    // The ball has been falling since the pair was ignored. Moving it does not stop it, so the
    // speed is cleared for a fresh drop.
    BodyOf(a).SetVelocity({0, 0});
    Steps(100);
    // The recorder was not cleared: one begin from the first landing and one from this one.
    EXPECT_EQ(RecorderOf(a).Count("begin"), 2);
}

TEST_F(PhysicsTest, OverlapCircleFindsOnlyMaskedLayersUpToTheArrayLength)
{
    std::vector<Collider2D*> made;
    for (int i = 0; i < 6; ++i) {
        SceneObject& o = runtime->CreateObject("C" + std::to_string(i));
        o.GetTransform().SetPosition({0.3f * static_cast<float>(i), 0, 0});
        o.SetLayer(i % 3);  // layers 0, 1, 2, 0, 1, 2
        made.push_back(o.AddComponent<CircleCollider2D>());
    }
    SceneObject& far = runtime->CreateObject("Far");
    far.GetTransform().SetPosition({10, 0, 0});
    far.AddComponent<CircleCollider2D>();

    // Bits 0 and 2 select layers 0 and 2, which hold the objects 0, 2, 3 and 5.
    const int mask = (1 << 0) | (1 << 2);
    Collider2D* results[8] = {};
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0}, 2.0f, results, 8, mask), 4);
    // Results come in order of creation, not of distance: object 2 at x = 0.6 is nearest to the
    // centre at 0.5, yet object 0 comes first.
    EXPECT_EQ(results[0], made[0]);
    EXPECT_EQ(results[1], made[2]);
    EXPECT_EQ(results[2], made[3]);
    EXPECT_EQ(results[3], made[5]);

    Collider2D* two[2] = {};
    // The return value is the number written, not the number found: four match, the array takes
    // two, and those are the first two of the same order.
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0}, 2.0f, two, 2, mask), 2);
    EXPECT_EQ(two[0], made[0]);
    EXPECT_EQ(two[1], made[2]);
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0}, 2.0f, two, 0, mask), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0}, 2.0f, 1 << 1).size(), 2u);
    EXPECT_TRUE(Physics2D::OverlapCircle({5, 5}, 1.0f).empty());
    // The circle must really overlap, not just its bounding box.
    EXPECT_TRUE(Physics2D::OverlapCircle({10.9f, 0.9f}, 0.5f).empty());
    // The centres are 0.85 apart here, within the two radii together. In the check above they are
    // 1.27 apart, which is too far although the bounding boxes overlap.
    EXPECT_EQ(Physics2D::OverlapCircle({10.6f, 0.6f}, 0.5f).size(), 1u);
}

TEST_F(PhysicsTest, OverlapPointAndRaycastHonourTheirMasks)
{
    SceneObject& near = runtime->CreateObject("Near");
    near.GetTransform().SetPosition({2, 0, 0});
    near.SetLayer(3);
    near.AddComponent<BoxCollider2D>();
    SceneObject& far = runtime->CreateObject("Far");
    far.GetTransform().SetPosition({5, 0, 0});
    far.AddComponent<BoxCollider2D>();

    EXPECT_EQ(Physics2D::OverlapPoint({2.2f, 0.3f}), near.GetComponent<Collider2D>());
    // The inverted bit selects every layer but 3, the one that holds the box under this point.
    EXPECT_EQ(Physics2D::OverlapPoint({2.2f, 0.3f}, ~(1 << 3)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0}), nullptr);

    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near.GetComponent<Collider2D>());
    // The box is centred at x = 2 and its left face is at 1.5. The normal points back along the
    // ray, towards its origin.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    const RaycastHit2D past = Physics2D::Raycast({0, 0}, {1, 0}, 100, ~(1 << 3));
    ASSERT_TRUE(past);
    EXPECT_EQ(past.collider, far.GetComponent<Collider2D>());
    // A ray of length 1 ends before the face at 1.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

TEST_F(PhysicsTest, OverlapCircleSeesTheSameCollidersOnSparseAndCrowdedLayersAndLayersChangedSinceTheStep)
{
    // A crowd on layer 1 around the origin; a few colliders on layer 2: two inside the
    // circle, one whose box reaches into the circle's box but not into the circle, one far.
    constexpr int kCrowd = 1, kSparse = 2;
    std::vector<Collider2D*> crowd;
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = runtime->CreateObject("Crowd" + std::to_string(i));
        // Two rows of 20: x runs from -1.0 to 0.9 and y is 0 or 0.2, so the whole crowd lies
        // inside the query circle of radius 2.
        o.GetTransform().SetPosition({0.1f * static_cast<float>(i % 20) - 1.0f, 0.2f * static_cast<float>(i / 20), 0});
        o.SetLayer(kCrowd);
        crowd.push_back(o.AddComponent<CircleCollider2D>());
    }
    std::vector<Collider2D*> sparse;
    // The third position is the near miss: its centre is 2.47 from the origin, beyond 2 + 0.3, but
    // its box starts at 1.45 on both axes and so reaches into the circle's box.
    for (const Vector3 at :
         {Vector3(0.5f, 0, 0), Vector3(-1.2f, 0.4f, 0), Vector3(1.75f, 1.75f, 0), Vector3(9, 0, 0)}) {
        SceneObject& o = runtime->CreateObject("Sparse");
        o.GetTransform().SetPosition(at);
        o.SetLayer(kSparse);
        auto* circle = o.AddComponent<CircleCollider2D>();
        circle->SetRadius(0.3f);
        sparse.push_back(circle);
    }
    const auto query = [](int layer) { return Physics2D::OverlapCircle({0, 0}, 2.0f, 1 << layer); };
    const std::vector<Collider2D*> sparseInside{sparse[0], sparse[1]};

    // The step at the end of the first pass is what separates the two cases. These objects get no
    // rigid body, so the expected lists hold for both.
    for (int pass = 0; pass < 2; ++pass) {  // before any step, then with the world stepped
        SCOPED_TRACE(pass == 0 ? "before the first step" : "after a step");
        EXPECT_EQ(query(kSparse), sparseInside);
        EXPECT_EQ(query(kCrowd), crowd);
        Steps(1);
    }

    // Layers changed since the last step count at once in queries (contacts follow at the step).
    crowd[3]->Owner().SetLayer(kSparse);
    sparse[1]->Owner().SetLayer(kCrowd);
    std::vector<Collider2D*> crowdNow = crowd;
    crowdNow.erase(crowdNow.begin() + 3);
    // Goes last because it was created after the whole crowd. For the same reason crowd[3] comes
    // before sparse[0] below: the order follows creation, not the time of joining a layer.
    crowdNow.push_back(sparse[1]);
    const std::vector<Collider2D*> sparseNow{crowd[3], sparse[0]};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "layers changed since the step" : "layers taken by a step");
        EXPECT_EQ(query(kSparse), sparseNow);
        EXPECT_EQ(query(kCrowd), crowdNow);
        Steps(1);
    }
}
