/*
 * Sets up the scene in the constructor, so a test begins with the finger loaded and no level
 * started. A test adds bodies, raises the level start, sets the touch at a point from ScreenOf and
 * then steps the runtime, since input has its effect on the drag during frames. The effector and
 * grabber pointers show the result.
 */
#pragma once
// A runtime over the real content with a camera, the finger template and a programmable
// touch, for finger tests. The tests raise the level events themselves.

#include "common/GameSignals.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/render/Camera.h"
#include "engine/runtime/EngineTypes.h"
#include "framework/persistence/PersistenceTypes.h"
#include "framework/timers/TimersTypes.h"
#include "interaction/Draggable.h"
#include "interaction/InteractionTypes.h"
#include "interaction/ItemGrabber.h"
#include "interaction/MouseInputController.h"
#include "interaction/TouchEffector.h"
#include "paths/PathsTypes.h"
#include "support/GameSceneTest.h"
#include "toolkit/ToolkitTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace finger_test {

class FingerTest : public GameSceneTest {
protected:
    FingerTest()
        : GameSceneTest({engine::RegisterEngineTypes, TeskWorks::Serialization::RegisterPersistenceTypes,
                         TeskWorks::RegisterTimersTypes, RegisterToolkitTypes, RegisterPathsTypes,
                         RegisterInteractionTypes},
                        FLINGKEEP_CONTENT_DIR)
    {
        auto source = std::make_unique<engine::ProgrammableInputSource>();
        // Taken before the move below, which leaves the unique_ptr empty; afterwards the input
        // system owns the source.
        touch = source.get();
        runtime.Input().AddSource(std::move(source));

        engine::SceneObject& cameraObject = runtime.CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        // Set back along z, so that bodies placed at z = 0 lie in front of the camera.
        cameraObject.GetTransform().SetPosition({0, 0, -20});
        camera = cameraObject.AddComponent<engine::Camera>();

        signals = &GameSignals::Of(runtime);

        engine::SceneObject& finger = Load("props/finger.json");
        reader = finger.GetComponent<MouseInputController>();
        effector = finger.GetComponent<TouchEffector>();
        grabber = finger.GetComponent<ItemGrabber>();
    }

    engine::SceneObject& Load(const std::string& contentPath)
    {
        return runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>(contentPath));
    }

    // A draggable body (tests/fixtures/interaction/body.json) at a world point.
    Draggable& AddBody(engine::Vector3 at)
    {
        std::ifstream file(std::filesystem::path(FLINGKEEP_FIXTURES_DIR) / "interaction/body.json");
        const engine::ObjectTemplate bodyTemplate(engine::Json::parse(file));
        engine::SceneObject& body = runtime.Instantiate(bodyTemplate);
        body.GetTransform().SetPosition(at);
        // Dereferenced without a check, so body.json has to carry a Draggable.
        return *body.GetComponent<Draggable>();
    }

    // Turns a world point into the screen point a touch needs, dropping the depth. Tests can then
    // aim at bodies by their world position.
    engine::Vector2 ScreenOf(engine::Vector3 world) const
    {
        const engine::Vector3 s = camera->WorldToScreen(world);
        return {s.x, s.y};
    }

    // One frame with exactly one physics step.
    void Step() { runtime.RunFrame(0.02f); }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) Step();
    }

    // These pointers are borrowed: the runtime and its input system keep the objects, so tests
    // must not delete them.
    engine::ProgrammableInputSource* touch = nullptr;
    engine::Camera* camera = nullptr;
    GameSignals* signals = nullptr;
    MouseInputController* reader = nullptr;
    TouchEffector* effector = nullptr;
    ItemGrabber* grabber = nullptr;
};

}  // namespace finger_test
