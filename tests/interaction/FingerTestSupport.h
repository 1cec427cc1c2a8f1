#pragma once
// A runtime over the real content with a camera, a game manager that only relays the
// level events, the finger template and a programmable touch, for finger tests.

#include "app/AllTypes.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "flow/GameManager.h"
#include "interaction/Draggable.h"
#include "interaction/ItemGrabber.h"
#include "interaction/MouseInputController.h"
#include "interaction/TouchEffector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace finger_test {

class FingerTest : public ::testing::Test {
protected:
    FingerTest() : runtime(MakeSettings())
    {
        auto source = std::make_unique<engine::ProgrammableInputSource>();
        touch = source.get();
        runtime.Input().AddSource(std::move(source));

        engine::SceneObject& cameraObject = runtime.CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 0, -20});
        camera = cameraObject.AddComponent<engine::Camera>();

        // The level events are raised by hand; the manager itself never runs.
        game = runtime.CreateObject("Game").AddComponent<GameManager>();
        game->SetEnabled(false);

        engine::SceneObject& finger = Load("props/finger.json");
        reader = finger.GetComponent<MouseInputController>();
        effector = finger.GetComponent<TouchEffector>();
        grabber = finger.GetComponent<ItemGrabber>();
    }

    static engine::RuntimeSettings MakeSettings()
    {
        flingkeep::RegisterAllTypes();
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
        return engine::RuntimeSettings{FLINGKEEP_CONTENT_DIR};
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
        return *body.GetComponent<Draggable>();
    }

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

    engine::Runtime runtime;
    engine::ProgrammableInputSource* touch = nullptr;
    engine::Camera* camera = nullptr;
    GameManager* game = nullptr;
    MouseInputController* reader = nullptr;
    TouchEffector* effector = nullptr;
    ItemGrabber* grabber = nullptr;
};

}  // namespace finger_test
