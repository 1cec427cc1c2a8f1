// Bodies: kinematic moves, mass, the transform sync in both directions, and colliders
// rebuilt on a body drawn between two steps.

#include "Physics2DTestSupport.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"

#include <box2d/b2_world.h>

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Builds an object with a body and a circle collider of radius 0.25. The position is set after the
// parent, in world space, and its z plays no part in the simulation.
RigidBody2D& MakeBody(Runtime& runtime, const char* name, Vector3 position, RigidbodyType2D type,
                      SceneObject* parent = nullptr)
{
    SceneObject& o = runtime.CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    auto* body = o.AddComponent<RigidBody2D>();
    body->SetBodyType(type);
    o.AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    return *body;
}

}  // namespace

// The other body stands at (1.5, 2), halfway along the path from (0, 0) to (3, 4), and must not
// hold the kinematic one up.
TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStep)
{
    RigidBody2D& body = MakeBody(*runtime, "Mover", {0, 0, 3}, RigidbodyType2D::Kinematic);
    RigidBody2D& box = MakeBody(*runtime, "InTheWay", {1.5f, 2, 0}, RigidbodyType2D::Dynamic);
    box.SetGravityScale(0);
    body.MovePosition({3, 4});
    body.MoveRotation(90);
    Steps(1);
    EXPECT_NEAR(body.Position().x, 3, 1e-5f);
    EXPECT_NEAR(body.Position().y, 4, 1e-5f);
    EXPECT_NEAR(body.Rotation(), 90, 1e-3f);
    EXPECT_EQ(body.Velocity(), Vector2::Zero());  // the move leaves no velocity behind
    const Vector3 drawn = body.GetTransform().Position();
    EXPECT_NEAR(drawn.x, 3, 1e-5f);
    EXPECT_NEAR(drawn.y, 4, 1e-5f);
    EXPECT_EQ(drawn.z, 3);  // the object's z stays
    EXPECT_NEAR(body.GetTransform().EulerAngles().z, 90, 1e-3f);
    // A move is used up by the step that carries it out: with no new call the body stays where it
    // is.
    Steps(5);
    EXPECT_NEAR(body.Position().x, 3, 1e-5f);
}

TEST_F(PhysicsTest, StepsReadNoClock)
{
    // Box2D's own step timing is replaced: a busy world's steps leave its profile at zero.
    for (int i = 0; i < 100; ++i) {
        // A grid of ten by ten: ball 37 is at (0.7, 1.8). Neighbours in a row are 0.1 apart with a
        // radius of 0.25, so they overlap and the steps have contacts to solve.
        MakeBody(*runtime, "Ball", {0.1f * static_cast<float>(i % 10), 0.6f * static_cast<float>(i / 10), 0},
                 RigidbodyType2D::Dynamic);
    }
    float measured = 0;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        // The profile describes the last step only, so it is added up after each one.
        const b2Profile& profile = World().Box2D().GetProfile();
        measured += profile.step + profile.collide + profile.solve + profile.broadphase;
    }
    EXPECT_EQ(measured, 0.0f);
}

TEST_F(PhysicsTest, MassIsSetDirectly)
{
    // Mass worked out from the area would differ a hundredfold between these radii, so equal
    // results show that the mass set is the one used.
    for (const float radius : {0.2f, 2.0f}) {
        SceneObject& o = runtime->CreateObject("Body");
        auto* body = o.AddComponent<RigidBody2D>();
        o.AddComponent<CircleCollider2D>()->SetRadius(radius);
        body->SetGravityScale(0);
        body->SetMass(2);
        body->AddForce({1, 0}, ForceMode2D::Impulse);
        // An impulse acts at once, without a step: 1 / 2 = 0.5.
        EXPECT_NEAR(body->Velocity().x, 0.5f, 1e-5f) << radius;
        body->SetAngularVelocity(0);
        body->AddTorque(1.0f, ForceMode2D::Impulse);  // inertia of a disc: m r² / 2
        // The inertia follows the radius although the mass does not: 2 * 0.04 / 2 = 0.04 gives 25
        // rad/s for the small disc, and 4 gives 0.25 for the large one. AngularVelocity is in
        // degrees, hence the conversion.
        EXPECT_NEAR(body->AngularVelocity() * Math::Deg2Rad, 1.0f / (2 * radius * radius / 2), 1e-3f) << radius;
    }
}

TEST_F(PhysicsTest, MovingATransformTeleportsItsBody)
{
    RigidBody2D& body = MakeBody(*runtime, "Body", {0, 0, 0}, RigidbodyType2D::Dynamic);
    body.SetGravityScale(0);
    body.SetVelocity({1, 0});
    Steps(1);
    body.GetTransform().SetPosition({5, 5, 0});
    body.GetTransform().SetRotation(Quaternion::Euler(0, 0, 30));
    Steps(1);
    // The new position is taken over before the step, which then adds 1 * 0.02 to the x of 5.
    EXPECT_NEAR(body.Position().x, 5.02f, 1e-4f);  // teleported, velocity kept
    EXPECT_NEAR(body.Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body.Rotation(), 30, 1e-3f);
    EXPECT_NEAR(body.GetTransform().Position().x, 5.02f, 1e-4f);
}

TEST_F(PhysicsTest, ParentMovesCarryKinematicBodiesButNotDynamicOnes)
{
    SceneObject& parent = runtime->CreateObject("Parent");
    RigidBody2D& loose = MakeBody(*runtime, "Loose", {1, 0, 0}, RigidbodyType2D::Dynamic, &parent);
    RigidBody2D& held = MakeBody(*runtime, "Held", {-1, 0, 0}, RigidbodyType2D::Kinematic, &parent);
    loose.SetGravityScale(0);
    Steps(1);
    // The move shifts the world pose of both children by 10. For the dynamic body the simulated
    // pose wins and its transform is set back, while the kinematic body follows its transform.
    parent.GetTransform().SetPosition({0, 10, 0});
    Steps(1);
    EXPECT_NEAR(loose.Position().y, 0, 1e-5f);
    EXPECT_NEAR(loose.GetTransform().Position().y, 0, 1e-5f);  // the transform was put back
    EXPECT_NEAR(held.Position().y, 10, 1e-5f);
    EXPECT_NEAR(held.Position().x, -1, 1e-5f);
    // Moving the body's own transform still teleports it, parent or not.
    loose.GetTransform().SetLocalPosition({3, -10, 0});
    Steps(1);
    EXPECT_NEAR(loose.Position().x, 3, 1e-5f);
    // With the parent at y 10, the local y of -10 is 0 in the world.
    EXPECT_NEAR(loose.Position().y, 0, 1e-5f);
}

// Steps are 0.02 s long, so at 10 units per second each one moves a body by 0.2. An interpolated
// body is drawn behind its simulated position, by up to one step.
TEST_F(PhysicsTest, InterpolatedBodiesAreDrawnBetweenTheirLastTwoSteps)
{
    RigidBody2D& smooth = MakeBody(*runtime, "Smooth", {0, 0, 0}, RigidbodyType2D::Dynamic);
    RigidBody2D& plain = MakeBody(*runtime, "Plain", {0, 5, 0}, RigidbodyType2D::Dynamic);
    for (RigidBody2D* b : {&smooth, &plain}) {
        b->SetGravityScale(0);
        b->SetVelocity({10, 0});
    }
    smooth.SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    runtime->RunFrame(0.03f);  // one step (0.2 units) and half a step left over
    EXPECT_NEAR(smooth.Position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(smooth.GetTransform().Position().x, 0.1f, 1e-4f);  // halfway between 0 and 0.2
    EXPECT_NEAR(plain.GetTransform().Position().x, 0.2f, 1e-4f);
    // The 0.01 s left over and this 0.01 s make up the second step. With nothing left over, the
    // pose drawn is that of the step before, 0.2, while the body is at 0.4.
    runtime->RunFrame(0.01f);  // a second step: 0.4, nothing left over
    EXPECT_NEAR(smooth.GetTransform().Position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(smooth.Position().x, 0.4f, 1e-4f);
    // The drawn pose does not count as a teleport: the body goes on exactly.
    Steps(1);
    // Had the drawn 0.2 been taken for a teleport, the body would be at 0.4 now and not at 0.6.
    EXPECT_NEAR(smooth.Position().x, 0.6f, 1e-4f);
}

TEST_F(PhysicsTest, ColliderFallsBackToStaticWhenItsBodyIsDisabled)
{
    Spawn("physics/ground.json");
    SceneObject& ball = Spawn("physics/ball.json");
    Collider2D& collider = *ball.GetComponent<Collider2D>();
    EXPECT_EQ(collider.AttachedRigidbody(), &BodyOf(ball));
    Steps(10);
    // Taken in mid-fall, so a ball that kept falling without its body would show in the comparison
    // below.
    const float y = ball.GetTransform().Position().y;
    BodyOf(ball).SetEnabled(false);
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    EXPECT_TRUE(collider.IsSimulated());
    Steps(10);
    EXPECT_EQ(ball.GetTransform().Position().y, y);  // static now: it stays in the air
    // The collider is still found at this height: it has lost its body but not its place in the
    // world.
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), &collider);
    BodyOf(ball).SetEnabled(true);
    EXPECT_EQ(collider.AttachedRigidbody(), &BodyOf(ball));
    Steps(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
}

// A rebuilt shape has to be placed from the simulated pose, not from the transform, which shows
// the drawn pose between two steps.
TEST_F(PhysicsTest, AColliderReEnabledOnAnInterpolatedBodyIsRebuiltWhereItsBodyIs)
{
    struct Case {
        const char* name;
        Vector2 offset;  // of the collider's object within the body's
        Vector2 velocity;
        float spin;  // degrees per second
    };
    const Case cases[] = {
        {"on the body's object, falling", {0, 0}, {0, -10}, 0},
        {"on a child, falling", {0.5f, 0}, {0, -10}, 0},
        {"on a child, thrown and spinning", {0.5f, 0.2f}, {2, -10}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SceneObject& o = runtime->CreateObject("Walker");
        auto* body = o.AddComponent<RigidBody2D>();
        body->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
        body->SetGravityScale(0);
        // Without an offset the capsule sits on the body's own object, and the local position set
        // below is then the origin, where that object already is.
        SceneObject& holder = c.offset == Vector2::Zero() ? o : runtime->CreateObject("Capsule", &o);
        holder.GetTransform().SetLocalPosition({c.offset.x, c.offset.y, 0});
        auto* capsule = holder.AddComponent<CapsuleCollider2D>();
        capsule->SetSize({0.5f, 1.8f});
        body->SetVelocity(c.velocity);
        body->SetAngularVelocity(c.spin);
        runtime->RunFrame(0.03f);  // one step and half a step left over: drawn halfway
        // At 10 units per second one step covers 0.2 and the drawn pose shows half of it, so the
        // two are about 0.1 apart. Without that gap the test could not tell them apart.
        ASSERT_GT(Vector2::Distance(Vector2(o.GetTransform().Position()), body->Position()), 0.05f)
            << "the drawn pose lags the simulated one";
        capsule->SetEnabled(false);
        capsule->SetEnabled(true);
        // Probes in the simulated body's frame: inside near both ends, outside past them.
        const Quaternion turn = Quaternion::Euler(0, 0, body->Rotation());
        // Turns the collider's offset and the distance along the capsule by the body's rotation,
        // so the probes also fit the spinning case, which has turned 8 degrees in its one step.
        auto probe = [&](float along) {
            const Vector3 local = turn * Vector3(c.offset.x, c.offset.y + along, 0);
            return Physics2D::OverlapPoint(body->Position() + Vector2(local.x, local.y));
        };
        // The capsule is 1.8 long, so it ends 0.9 from its centre and the probes lie 0.05 to
        // either side of that. A capsule rebuilt at the drawn pose would sit about 0.1 too high:
        // the probe at -0.85 would miss it and the one at 0.95 would hit.
        EXPECT_EQ(probe(0.85f), capsule);
        EXPECT_EQ(probe(-0.85f), capsule);
        EXPECT_EQ(probe(0.95f), nullptr);
        EXPECT_EQ(probe(-0.95f), nullptr);
    }
}
