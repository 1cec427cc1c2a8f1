// Pointer presses reach the object of the first collider under the pointer.

#include "Physics2DTestSupport.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"

using namespace engine;
using physics_test::ContactRecorder;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, PointerPressReachesTheNearestColliderUnderThePointer)
{
    SceneObject& cameraObject = runtime->CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -20});
    Camera& camera = *cameraObject.AddComponent<Camera>();
    auto owned = std::make_unique<ProgrammableInputSource>();
    // The reference is taken before ownership moves to the input system. The source itself stays
    // at the same address, so the test can go on driving it.
    ProgrammableInputSource& pointer = *owned;
    runtime->Input().AddSource(std::move(owned));

    auto make = [&](const char* name, Vector3 position, bool trigger) -> ContactRecorder& {
        SceneObject& o = runtime->CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider2D>()->SetTrigger(trigger);
        auto* second = o.AddComponent<ContactRecorder>();
        // Each object gets two recorders, and the one returned is the first. The other shows
        // whether a press reaches more than one component.
        o.AddComponent<ContactRecorder>();
        return *second;
    };
    ContactRecorder& back = make("Back", {2, 1, 0}, false);
    ContactRecorder& front = make("Front", {2.3f, 1, -1}, true);  // nearer the camera, overlapping Back
    ContactRecorder& other = make("Other", {-3, -2, 0}, false);

    // The first point lies 0.2 right of Back's centre and 0.1 left of Front's, so both boxes cover
    // it. The second is 0.4 left of Back's centre but 0.7 left of Front's, which only Back covers.
    const Vector3 onBoth = camera.WorldToScreen({2.2f, 1.1f, 0});
    const Vector3 onBackOnly = camera.WorldToScreen({1.6f, 0.8f, 0});
    pointer.Press({onBoth.x, onBoth.y});
    runtime->RunFrame(1.0f / 60);
    EXPECT_EQ(front.presses, 1);
    EXPECT_EQ(front.Owner().GetComponents<ContactRecorder>()[1]->presses, 1);  // every component of the object
    EXPECT_EQ(back.presses, 0);
    runtime->RunFrame(1.0f / 60);  // still held: no new press
    EXPECT_EQ(front.presses, 1);

    pointer.Release();
    // This frame lets the input system see the pointer up. Without it the next press could pass
    // for the old one still being held.
    runtime->RunFrame(1.0f / 60);
    pointer.Press({onBackOnly.x, onBackOnly.y});
    runtime->RunFrame(1.0f / 60);
    EXPECT_EQ(back.presses, 1);
    EXPECT_EQ(front.presses, 1);
    EXPECT_EQ(other.presses, 0);
}
