// The stick-figure skeleton of content/characters: a loose ragdoll trails its thrown 2D body.

#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics3d/CharacterJoint3D.h"
#include "engine/physics3d/RagdollAnchor.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

using namespace engine;

// The skeleton hangs under a 2D body and runs one frame before its bones are released and the body
// is thrown. In each of the 300 frames that follow, the hips are compared with the body and each
// joint with its rest point on its parent.
TEST(RagdollTest, ThrownBodyKeepsItsLooseBonesAttachedUntilTheySettle)
{
    RegisterEngineTypes();
    Log::SetConsoleOutput(false);
    // Emptied here so that the error count at the end covers this test alone.
    Log::ClearCaptured();
    Runtime runtime(RuntimeSettings{FLINGKEEP_CONTENT_DIR});

    SceneObject& ground = runtime.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider2D>()->SetSize({40, 1});
    SceneObject& character = runtime.CreateObject("Character");
    character.SetLayer(14);
    character.GetTransform().SetPosition({-3, 2, 0});
    auto& body = *character.AddComponent<RigidBody2D>();
    character.AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 1.1f});
    SceneObject& skeleton =
        runtime.Instantiate(runtime.GetAssets().Load<ObjectTemplate>("characters/skeleton.json"), &character);

    const auto bones = skeleton.FindAllInChildren<RigidBody3D>();
    ASSERT_EQ(bones.size(), 12u);
    RigidBody3D& hips = *skeleton.GetTransform().Find("Hips")->Owner().GetComponent<RigidBody3D>();
    auto& anchor = *hips.GetComponent<RagdollAnchor>();
    EXPECT_EQ(anchor.FollowedBody(), &body);
    // Where each joined bone starts on its parent, at rest.
    std::map<const CharacterJoint3D*, Vector3> rest;
    // Read before any frame runs, while the local positions are still those of the template.
    for (auto* joint : skeleton.FindAllInChildren<CharacterJoint3D>())
        rest[joint] = joint->GetTransform().LocalPosition();
    ASSERT_EQ(rest.size(), 11u);

    runtime.RunFrame(0.02f);  // animated: joints are made in the rest pose
    EXPECT_TRUE(anchor.IsJoined());
    // With every bone starting at zero velocity, the throw below is given to the 2D body alone.
    for (RigidBody3D* bone : bones) {
        bone->SetKinematic(false);
        bone->SetVelocity(Vector3::Zero());
        bone->SetAngularVelocity(Vector3::Zero());
    }
    body.SetVelocity({6, 5});
    body.SetAngularVelocity(360);

    // Maxima over the whole run, so a gap that opens in flight or at the landing still fails after
    // it has closed again.
    float worstHips = 0, worstJoint = 0;
    for (int step = 0; step < 300; ++step) {  // 6 s: flight, landing, rest
        runtime.RunFrame(0.02f);
        const Vector2 p = body.Position();
        // The 2D position is placed at z = 0, so hips that drift in depth count as apart too.
        worstHips = std::max(worstHips, Vector3::Distance(hips.Position(), {p.x, p.y, 0}));
        for (const auto& [joint, local] : rest) {
            const Transform* parent = joint->GetTransform().Parent();
            // The rest offset goes through the parent's current pose. With an unrotated, unscaled
            // parent at {2, 3, 0}, an offset of {0, 1, 0} expects the joint at {2, 4, 0}.
            worstJoint =
                std::max(worstJoint, Vector3::Distance(joint->GetTransform().Position(), parent->LocalToWorld(local)));
        }
    }
    // It starts at x = -3, so this asks for more than 3 units of travel.
    EXPECT_GT(body.Position().x, 0.0f);  // it did fly
    EXPECT_LT(worstHips, 0.05f);
    EXPECT_LT(worstJoint, 0.05f);
    EXPECT_EQ(character.GetTransform().Find("Skeleton/Hips") != nullptr, true);
    for (RigidBody3D* bone : bones) {
        EXPECT_LT(bone->Velocity().Magnitude(), 0.05f) << bone->Owner().Name();
        EXPECT_LT(bone->AngularVelocity().Magnitude(), 0.2f) << bone->Owner().Name();
        // The speed checks alone would pass a bone lying still far from the figure.
        EXPECT_LT(Vector3::Distance(bone->Position(), hips.Position()), 0.7f) << bone->Owner().Name();
    }
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
}
