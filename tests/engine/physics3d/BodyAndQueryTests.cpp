// 3D bodies, colliders, layers and ray casts.

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/CapsuleCollider3D.h"
#include "engine/physics3d/CharacterJoint3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace engine;

namespace {

class Physics3DTest : public ::testing::Test {
protected:
    Physics3DTest()
    {
        RegisterEngineTypes();
        Log::SetConsoleOutput(false);
        Log::ClearCaptured();
        runtime = std::make_unique<Runtime>(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    }

    SceneObject& Box(const char* name, Vector3 position, Vector3 size, int layer = 0)
    {
        SceneObject& o = runtime->CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider3D>()->SetSize(size);
        return o;
    }
    RigidBody3D& Ball(const char* name, Vector3 position, float radius = 0.5f, int layer = 0)
    {
        SceneObject& o = runtime->CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        auto* body = o.AddComponent<RigidBody3D>();
        o.AddComponent<SphereCollider3D>()->SetRadius(radius);
        return *body;
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) runtime->RunFrame(0.02f);
    }

    std::unique_ptr<Runtime> runtime;
};

}  // namespace

TEST_F(Physics3DTest, RaycastHitsOnlyItsMask)
{
    SceneObject& near = Box("Near", {0, 0, 5}, {2, 2, 1}, 3);
    SceneObject& far = Box("Far", {0, 0, 10}, {2, 2, 1}, 0);
    far.GetComponent<Collider3D>()->SetTrigger(true);  // triggers are found too
    // A body whose two colliders sit on child objects of different layers.
    SceneObject& compound = runtime->CreateObject("Compound");
    compound.GetTransform().SetPosition({5, 0, 0});
    compound.AddComponent<RigidBody3D>()->SetKinematic(true);
    SceneObject& upper = runtime->CreateObject("Upper", &compound);
    upper.GetTransform().SetLocalPosition({0, 1, 0});
    upper.SetLayer(4);
    upper.AddComponent<SphereCollider3D>();
    SceneObject& lower = runtime->CreateObject("Lower", &compound);
    lower.GetTransform().SetLocalPosition({0, -1, 0});
    lower.AddComponent<SphereCollider3D>();

    const Ray forward({0, 0, 0}, {0, 0, 1});
    RaycastHit3D hit;
    ASSERT_TRUE(Physics3D::Raycast(forward, 100, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, near.GetComponent<Collider3D>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(Physics3D::Raycast(forward, 100, ~(1 << 3), &hit));
    EXPECT_EQ(hit.collider, far.GetComponent<Collider3D>());
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_FALSE(Physics3D::Raycast(forward, 100, 1 << 5));
    EXPECT_FALSE(Physics3D::Raycast(forward, 4.0f));  // short of the first box
    EXPECT_FALSE(Physics3D::Raycast(Ray({0, 0, 0}, {0, 0, -1}), 100));

    // Down through the compound body: the upper sphere (layer 4) first, unless masked out.
    const Ray down({5, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(Physics3D::Raycast(down, 100, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, upper.GetComponent<Collider3D>());
    EXPECT_EQ(hit.rigidbody, compound.GetComponent<RigidBody3D>());
    ASSERT_TRUE(Physics3D::Raycast(down, 100, ~(1 << 4), &hit));
    EXPECT_EQ(hit.collider, lower.GetComponent<Collider3D>());
    EXPECT_NEAR(hit.point.y, -0.5f, 1e-3f);
}

TEST_F(Physics3DTest, ForceModesChangeVelocityAsDocumented)
{
    struct Case {
        ForceMode mode;
        float linear;  // Δv for a push of 10 on a mass of 2 over one 0.02 s step
        float angular;  // Δω for a twist of 10 (only the mass-free modes)
    };
    const Case cases[] = {{ForceMode::Force, 0.1f, -1},
                          {ForceMode::Acceleration, 0.2f, 0.2f},
                          {ForceMode::Impulse, 5.0f, -1},
                          {ForceMode::VelocityChange, 10.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RigidBody3D& body = Ball("Ball", {0, 0, 0});
        body.SetUseGravity(false);
        body.SetAngularDrag(0);
        body.SetMass(2);
        body.AddForce({10, 0, 0}, c.mode);
        body.AddTorque({0, 0, 10}, c.mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.linear, 1e-4f);
        EXPECT_NEAR(body.Velocity().y, 0, 1e-5f);
        if (c.angular >= 0) EXPECT_NEAR(body.AngularVelocity().z, c.angular, 1e-4f);
        EXPECT_GT(body.AngularVelocity().z, 0);
        runtime->Destroy(body.Owner());
        Steps(1);
    }
}

TEST_F(Physics3DTest, DragGravityAndKinematicBodies)
{
    RigidBody3D& dragged = Ball("Dragged", {0, 0, 0});
    dragged.SetUseGravity(false);
    dragged.SetDrag(1.0f);
    dragged.SetVelocity({4, 0, 0});
    RigidBody3D& falling = Ball("Falling", {10, 0, 0});
    RigidBody3D& driven = Ball("Driven", {20, 0, 0});
    driven.SetKinematic(true);
    Steps(50);  // 1 s
    EXPECT_NEAR(dragged.Velocity().x, 4 * std::exp(-1.0f), 0.02f);
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 0.05f);
    EXPECT_EQ(driven.Position(), Vector3(20, 0, 0));  // kinematic: no gravity
    // A kinematic body follows its transform and keeps pushing through what is in its way.
    RigidBody3D& pushed = Ball("Pushed", {22, 0, 0});
    pushed.SetUseGravity(false);
    for (int i = 0; i < 50; ++i) {
        driven.GetTransform().Translate({0.04f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(driven.Position().x, 22, 1e-4f);
    EXPECT_GT(pushed.Position().x, 22.9f);
}

TEST_F(Physics3DTest, LayersAndIgnoredPairsDecideWhatCollides)
{
    runtime->GetSystem<Physics3DWorld>().ApplySettings(
        runtime->GetAssets().Load<PhysicsSettings>("physics/layers.json"));
    SceneObject& floor = Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, 0);
    RigidBody3D& lands = Ball("Lands", {-4, 1, 0}, 0.5f, 0);
    RigidBody3D& ghost = Ball("Ghost", {0, 1, 0}, 0.5f, 2);  // Solid: no 3D contact with Default
    RigidBody3D& ignored = Ball("Ignored", {4, 1, 0}, 0.5f, 0);
    Physics3D::IgnoreCollision(*ignored.GetComponent<Collider3D>(), *floor.GetComponent<Collider3D>());
    EXPECT_TRUE(Physics3D::GetIgnoreCollision(*floor.GetComponent<Collider3D>(), *ignored.GetComponent<Collider3D>()));
    Steps(200);
    EXPECT_NEAR(lands.Position().y, 0.5f, 0.05f);
    EXPECT_LT(ghost.Position().y, -5);
    EXPECT_LT(ignored.Position().y, -5);

    // A layer change applies at the next step: the resting ball drops through.
    lands.Owner().SetLayer(2);
    ASSERT_TRUE(lands.IsSleeping());
    Steps(50);
    EXPECT_LT(lands.Position().y, -1);
}

TEST_F(Physics3DTest, JointHoldsItsAnchorWithinItsSwingLimit)
{
    // A bone lying along +x, held to the world at its start: gravity swings it down until
    // the 30° limit stops it.
    SceneObject& bone = runtime->CreateObject("Bone");
    bone.GetTransform().SetPosition({0, 2, 0});
    bone.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));  // local −y now points along +x
    auto* body = bone.AddComponent<RigidBody3D>();
    auto* capsule = bone.AddComponent<CapsuleCollider3D>();
    capsule->SetRadius(0.05f);
    capsule->SetHeight(0.6f);
    capsule->SetCenter({0, -0.25f, 0});
    auto* joint = bone.AddComponent<CharacterJoint3D>();
    joint->SetLimits(30, 30, 10);
    Steps(150);
    EXPECT_TRUE(joint->IsJoined());
    EXPECT_LT(Vector3::Distance(body->Position(), {0, 2, 0}), 0.02f);
    const Vector3 along = bone.GetTransform().TransformDirection({0, -1, 0});
    const float below = std::asin(-along.y) * Math::Rad2Deg;
    EXPECT_GT(below, 20);
    EXPECT_LT(below, 36);
}

// A kinematic body that no dynamic body could touch is kept out of Bullet's broadphase and
// posed only when read: rays and its own position still follow its transform, and a
// dynamic body arriving on a layer it collides with meets it where it is now.
TEST_F(Physics3DTest, KinematicBodiesNothingCanTouchStillMeetRaysAndLaterBodies)
{
    LayerMatrix matrix;
    matrix.SetAll(false);
    matrix.Set(5, 6, true);
    runtime->GetSystem<Physics3DWorld>().SetCollisions(matrix);
    SceneObject& shelf = Box("Shelf", {0, 0, 0}, {4, 1, 4}, 5);
    shelf.AddComponent<RigidBody3D>()->SetKinematic(true);
    Steps(2);
    shelf.GetTransform().SetPosition({0, 3, 0});
    Steps(1);
    RaycastHit3D hit;
    ASSERT_TRUE(Physics3D::Raycast(Ray({0, 10, 0}, {0, -1, 0}), 100, 1 << 5, &hit));
    EXPECT_EQ(hit.collider, shelf.GetComponent<Collider3D>());
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_FALSE(Physics3D::Raycast(Ray({0, 10, 0}, {0, -1, 0}), 100, 1 << 4));
    // Moved again by code: the body reads where its object is.
    shelf.GetTransform().SetPosition({0, 2.5f, 0});
    Steps(1);
    EXPECT_NEAR(shelf.GetComponent<RigidBody3D>()->Position().y, 2.5f, 1e-4f);
    shelf.GetTransform().SetPosition({0, 3, 0});
    Steps(1);

    RigidBody3D& lands = Ball("Lands", {-1, 6, 0}, 0.5f, 6);
    RigidBody3D& fallsThrough = Ball("FallsThrough", {1, 6, 0}, 0.5f, 7);
    Steps(150);
    EXPECT_NEAR(lands.Position().y, 4.0f, 0.05f);
    EXPECT_LT(fallsThrough.Position().y, 0.0f);
}
