// Contacts and triggers: begins, stays and ends, normals, relative velocity, and callbacks
// that change the world while they run.

#include "Physics2DTestSupport.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

#include <functional>

using namespace engine;
using physics_test::ContactRecorder;
using physics_test::PhysicsTest;

namespace {

// One row of the shape table: the name labels failures, and addCollider puts the shape on an
// object that already has its RigidBody2D.
struct ShapeCase {
    const char* name;
    std::function<void(SceneObject&)> addCollider;
};

const ShapeCase kShapes[] = {
    {"circle", [](SceneObject& o) { o.AddComponent<CircleCollider2D>()->SetRadius(0.4f); }},
    {"box",
     [](SceneObject& o) {
         o.AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.6f});
     }},
    {"capsule",
     [](SceneObject& o) {
         o.AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 1.2f});
     }},
    {"concave polygon",
     [](SceneObject& o) {
         // The notch at (0, 0) makes this outline concave. Box2D polygons are convex, so it has to
         // be split into several pieces, and contacts of those pieces must still count as one
         // contact of the collider.
         o.AddComponent<PolygonCollider2D>()->SetPoints(
             {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0}, {-0.5f, 0.5f}});
     }},
};

}  // namespace

TEST_F(PhysicsTest, BodyRestingOnGroundBeginsOnceWithUpwardNormal)
{
    for (const bool edgeGround : {false, true}) {
        for (const ShapeCase& shape : kShapes) {
            SCOPED_TRACE(std::string(shape.name) + (edgeGround ? " on an edge" : " on a box"));
            // Each combination starts afresh, so all references to objects and logs are taken
            // after this call and none is carried over from the previous round.
            Restart();
            SceneObject& ground = runtime->CreateObject("Ground");
            if (edgeGround) {
                // The middle point lies right below the falling body, which therefore comes down
                // where two segments meet. Touching both must still give a single begin.
                ground.AddComponent<EdgeCollider2D>()->SetPoints({{-10, 0}, {0, 0}, {10, 0}});
            } else {
                ground.GetTransform().SetPosition({0, -0.5f, 0});
                // Sizes are full extents: a height of 1 centred at y = -0.5 puts the top at 0,
                // level with the edge variant.
                ground.AddComponent<BoxCollider2D>()->SetSize({20, 1});
            }
            auto& groundLog = *ground.AddComponent<ContactRecorder>();
            SceneObject& body = runtime->CreateObject("Body");
            body.GetTransform().SetPosition({0, 1.5f, 0});
            body.AddComponent<RigidBody2D>();
            shape.addCollider(body);
            auto& bodyLog = *body.AddComponent<ContactRecorder>();

            Steps(150);  // 3 s: falls, lands, comes to rest

            // Exactly one begin and no end: small movements while settling must not be reported as
            // the contact breaking and forming again.
            EXPECT_EQ(bodyLog.Count("begin"), 1);
            EXPECT_EQ(bodyLog.Count("end"), 0);
            EXPECT_GT(bodyLog.Count("stay"), 0);
            ASSERT_NE(bodyLog.First("begin"), nullptr);
            // The normal points towards the object that receives the callback, so the body sees it
            // upwards and the ground, further down, sees it downwards.
            EXPECT_GT(bodyLog.First("begin")->normal.y, 0.5f);
            EXPECT_GT(bodyLog.First("begin")->points, 0);
            EXPECT_EQ(bodyLog.First("begin")->other, "Ground");
            ASSERT_EQ(groundLog.Count("begin"), 1);
            EXPECT_LT(groundLog.First("begin")->normal.y, -0.5f);
            EXPECT_FALSE(BodyOf(body).IsAwake());  // at rest: no more stays are sent
        }
    }
}

TEST_F(PhysicsTest, WallHitReportsRelativeSpeedFromBeforeTheImpact)
{
    // At 0.02 s per step these speeds cover 0.18, 0.5 and 1 unit per step, so the fastest ball
    // could jump past a thin wall if only its end positions were tested.
    for (const float speed : {9.0f, 25.0f, 50.0f}) {
        SCOPED_TRACE(speed);
        Restart();
        SceneObject& wall = Spawn("physics/wall.json");
        SceneObject& ball = SpawnAt("physics/ball.json", {0, 0, 0});
        // Without gravity the ball flies straight along x, and its speed on arrival is still the
        // one set here.
        BodyOf(ball).SetGravityScale(0);
        BodyOf(ball).SetVelocity({speed, 0});

        // 40 steps are 0.8 s. Even the slowest ball travels up to 7.2 units in that time, enough
        // to reach the wall.
        Steps(40);

        const auto* hit = RecorderOf(ball).First("begin");
        ASSERT_NE(hit, nullptr);
        // The solver has already stopped or turned the ball when the step is over, so this value
        // has to be captured before the contact is solved.
        EXPECT_NEAR(hit->relativeVelocity.Magnitude(), speed, 0.5f);
        EXPECT_NEAR(hit->relativeVelocity.x, -speed, 0.5f);  // other (wall) minus this (ball)
        EXPECT_LT(hit->normal.x, -0.9f);  // from the wall towards the ball
        const auto* seenByWall = RecorderOf(wall).First("begin");
        ASSERT_NE(seenByWall, nullptr);
        EXPECT_NEAR(seenByWall->relativeVelocity.x, speed, 0.5f);
        EXPECT_GT(seenByWall->normal.x, 0.9f);
        EXPECT_LT(BodyOf(ball).Position().x, 5.0f);  // it did not pass through
    }
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheBodyAboveAndReportToBothObjects)
{
    SceneObject& ground = Spawn("physics/ground.json");
    SceneObject& cart = Spawn("physics/compound_body.json");
    SceneObject& left = cart.GetTransform().Find("WheelLeft")->Owner();
    SceneObject& right = cart.GetTransform().Find("WheelRight")->Owner();
    Steps(150);

    // The wheel has no body of its own in use; its collider attaches to the one on the parent
    // object.
    EXPECT_EQ(left.GetComponent<Collider2D>()->AttachedRigidbody(), &BodyOf(cart));
    EXPECT_EQ(RecorderOf(left).Count("begin"), 1);
    EXPECT_EQ(RecorderOf(right).Count("begin"), 1);
    // A contact is reported to the collider's object and also to the body's object, so the cart
    // collects the begins of both wheels.
    EXPECT_EQ(RecorderOf(cart).Count("begin"), 2);  // one per wheel
    EXPECT_EQ(RecorderOf(ground).Count("begin"), 2);
    // The wheels move with the body and rest on the ground: centre 0.5 above it.
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(left.GetTransform().Position().x, -1.0f, 0.05f);
}

TEST_F(PhysicsTest, TriggerReportsBeginAndEndOnceEach)
{
    enum class Leave { FallsThrough, Destroyed, ColliderDisabled, Deactivated };
    for (const Leave leave : {Leave::FallsThrough, Leave::Destroyed, Leave::ColliderDisabled, Leave::Deactivated}) {
        SCOPED_TRACE(static_cast<int>(leave));
        Restart();
        SceneObject& zone = Spawn("physics/trigger_zone.json");
        SceneObject& ball = SpawnAt("physics/ball.json", {0, 0.2f, 0});
        // Only the falling case leaves by itself. In the others the ball hovers inside the zone,
        // so the action below is the sole cause of the end.
        if (leave != Leave::FallsThrough) BodyOf(ball).SetGravityScale(0);
        Steps(5);
        ASSERT_EQ(RecorderOf(zone).Count("trigger-begin"), 1);
        EXPECT_EQ(RecorderOf(ball).Count("trigger-begin"), 1);

        // Fetched while the ball is certain to exist. After the switch it is read only in the
        // ColliderDisabled case, because Destroy ends the ball's life.
        ContactRecorder& ballLog = RecorderOf(ball);
        switch (leave) {
        case Leave::FallsThrough:
            Steps(100);
            break;
        case Leave::Destroyed:
            runtime->Destroy(ball);
            break;
        case Leave::ColliderDisabled:
            ball.GetComponent<Collider2D>()->SetEnabled(false);
            break;
        case Leave::Deactivated:
            ball.SetActive(false);
            break;
        }
        // Disabling a collider reports the end at once, before another step has run.
        if (leave == Leave::ColliderDisabled) EXPECT_EQ(ballLog.Count("trigger-end"), 1);
        // Gives a delayed end time to arrive, and would also expose a second end or a renewed
        // begin.
        Steps(10);

        EXPECT_EQ(RecorderOf(zone).Count("trigger-begin"), 1);
        EXPECT_EQ(RecorderOf(zone).Count("trigger-end"), 1);
        EXPECT_EQ(RecorderOf(zone).Count("begin") + RecorderOf(zone).Count("stay"), 0);  // overlaps, not contacts
        // The name must still be known when the ball has been destroyed.
        EXPECT_EQ(RecorderOf(zone).First("trigger-end")->other, "Ball");
    }
}

TEST_F(PhysicsTest, HandlersMayChangeTheWorldDuringCallbacks)
{
    SceneObject& ground = Spawn("physics/ground.json");
    SceneObject& ball = Spawn("physics/ball.json");
    SceneObject& other = SpawnAt("physics/ball.json", {3, 6, 0});  // destroyed before it lands
    other.SetName("Other");
    // A Ref turns false once its object is gone, so it can be tested after the destruction, unlike
    // the plain reference.
    const Ref<SceneObject> otherRef(other);
    int spawned = 0;
    int beganFrame = 0;
    // The lambda captures locals by reference, which holds because it runs only inside the Steps
    // call below.
    RecorderOf(ball).onBegin = [&](const Contact2D& c) {
        // This is the ball's own body, not the other side of the contact: the test later expects
        // the ball to be kinematic.
        RigidBody2D& body = *c.rigidbody;
        // Must come before AddForce. Box2D ignores impulses on bodies that are not dynamic, so the
        // velocity stays exactly (0, 3) and the final height can be computed.
        body.SetKinematic(true);
        body.SetVelocity({0, 3});
        body.SetPosition({-2, 1});
        body.AddForce({1, 1}, ForceMode2D::Impulse);
        c.collider->SetTrigger(true);
        c.collider->SetEnabled(false);
        // Removes an object that takes no part in this contact while the callback is still
        // running.
        runtime->Destroy(other);
        SceneObject& extra = runtime->CreateObject("Extra");
        extra.AddComponent<RigidBody2D>();
        extra.AddComponent<CircleCollider2D>();
        ++spawned;
        // Steps runs one frame per step, so 100 - beganFrame steps remain after the handler. If it
        // ran in frame 40, the other 60 steps would lift the ball by 60 * 0.06 = 3.6, to a height
        // of 4.6.
        beganFrame = runtime->Clock().frameCount;
    };
    // A throwing handler ends only its own call; the next component still gets the begin.
    RecorderOf(ground).onBegin = [](const Contact2D&) { throw std::runtime_error("handler failed"); };
    // Added after the throwing recorder on the same object, with a log of its own.
    auto& second = *ground.AddComponent<ContactRecorder>();

    Steps(100);

    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(RecorderOf(ball).Count("end"), 1);  // the disabled collider ended its contact
    EXPECT_EQ(RecorderOf(ground).Count("end"), 1);
    // At least one, not exactly one: the object spawned by the handler appears at the origin and
    // can touch the ground too.
    EXPECT_GE(second.Count("begin"), 1);
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Error, "handler failed"));
    EXPECT_FALSE(otherRef);
    EXPECT_TRUE(BodyOf(ball).IsKinematic());
    // Kinematic from then on: it rises at 3 units per second from where it was put.
    EXPECT_NEAR(BodyOf(ball).Position().y, 1 + 3 * 0.02f * static_cast<float>(100 - beganFrame), 1e-3f);
}
